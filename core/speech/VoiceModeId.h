#ifndef BRIVOLAN_CORE_SPEECH_VOICEMODEID_H_
#define BRIVOLAN_CORE_SPEECH_VOICEMODEID_H_

#include <string_view>

#include "core/base/Guid.h"

// A name-based GUID (version 5, SHA-1) of name in the namespace ns: the same name
// always gives the same GUID, so a voice keeps its mode id across runs and machines.
TGUID NameBasedGUID(const TGUID& ns, std::string_view name);

// The mode id of a voice, from its token id (any bytes; the caller folds case
// where the token id is case-insensitive).
TGUID VoiceModeId(std::string_view tokenId);

#endif  // BRIVOLAN_CORE_SPEECH_VOICEMODEID_H_
