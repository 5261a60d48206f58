/*
 * Stores modes as parallel name and id lists; Add appends to both, so index i pairs them.
 */
#include "core/speech/SpeechModeCollection.h"

void TSpeechModeCollection::Add(const std::string& name, const std::string& modeId) {
  names_.push_back(name);
  modeIds_.push_back(modeId);
}

int TSpeechModeCollection::Count() const { return static_cast<int>(names_.size()); }

std::string TSpeechModeCollection::GetName(int index) const {
  // A negative index becomes a huge size_t, so at() still throws.
  return names_.at(static_cast<size_t>(index));
}

std::string TSpeechModeCollection::GetModeId(int index) const {
  return modeIds_.at(static_cast<size_t>(index));
}
