#ifndef BRIVOLAN_CORE_SPEECH_ISPEECHMODECOLLECTION_H_
#define BRIVOLAN_CORE_SPEECH_ISPEECHMODECOLLECTION_H_

#include <string>

#include "core/base/Guid.h"

// The installed speech modes, in the order the engine listed them: names and mode
// ids (GUID text in registry form). Indexes run from 0 to Count() - 1.
class ISpeechModeCollection {
public:
  static constexpr TGUID IID = MakeGUID("{FB3968F0-7638-47E9-8179-FDA06527C009}");
  virtual ~ISpeechModeCollection() = default;
  virtual int Count() const = 0;
  // Throws std::out_of_range for an index outside 0..Count()-1.
  virtual std::string GetName(int index) const = 0;
  virtual std::string GetModeId(int index) const = 0;
};

#endif  // BRIVOLAN_CORE_SPEECH_ISPEECHMODECOLLECTION_H_
