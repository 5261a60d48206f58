#ifndef BRIVOLAN_CORE_PROFILE_CONFIGCODEC_H_
#define BRIVOLAN_CORE_PROFILE_CONFIGCODEC_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/DateTime.h"

// The texts of the profile's Config rows. Brains written by every earlier version
// depend on these exact forms.

// Left, Top: signed decimal right-aligned in 8 characters; any bad text reads as 0.
std::string EncodePosition(int32_t v);
int32_t DecodePosition(std::string_view text);

// Options: the word's decimal right-aligned in 8; the low 16 bits of any integer are
// kept; a text that is no integer gives none.
std::string EncodeOptions(uint16_t v);
std::optional<uint16_t> DecodeOptions(std::string_view text);

// SpeechPitch, SpeechSpeed: the value taken as unsigned 32-bit, right-aligned in 10.
// Reading takes the signed range and, so that what was written comes back, the
// unsigned one; anything else reads as 0.
std::string EncodeSpeechValue(int32_t v);
int32_t DecodeSpeechValue(std::string_view text);

// CreationDate: the decimal of the signed 64-bit integer holding the double's bits;
// a text that is no such number reads as the pattern 0.
std::string EncodeCreationDate(TDateTime d);
TDateTime DecodeCreationDate(std::string_view text);

// The class library's comma text: entries joined by ",", quoted where they hold a
// blank, a control character, a quote or a comma. Reading accepts any text.
std::string EncodeCommaText(const std::vector<std::string>& entries);
std::vector<std::string> DecodeCommaText(std::string_view text);

// Engines as entries "name=template", and back: the name ends at the first "=".
std::string EncodeWebSearchEngines(const std::vector<std::string>& names,
                                   const std::vector<std::string>& urls);
void DecodeWebSearchEngines(std::string_view text, std::vector<std::string>& names,
                            std::vector<std::string>& urls);

#endif  // BRIVOLAN_CORE_PROFILE_CONFIGCODEC_H_
