/*
 * Declares the in-memory collection behind ISpeechModeCollection; Add is the only way to fill it.
 */
#ifndef BRIVOLAN_CORE_SPEECH_SPEECHMODECOLLECTION_H_
#define BRIVOLAN_CORE_SPEECH_SPEECHMODECOLLECTION_H_

#include <string>
#include <vector>

#include "core/speech/ISpeechModeCollection.h"

// Two parallel lists, filled by the speech wrapper.
class TSpeechModeCollection : public ISpeechModeCollection {
public:
  void Add(const std::string& name, const std::string& modeId);

  int Count() const override;
  std::string GetName(int index) const override;
  std::string GetModeId(int index) const override;

private:
  // names_ and modeIds_ keep equal lengths, since Add is their only writer.
  std::vector<std::string> names_;
  std::vector<std::string> modeIds_;
};

#endif  // BRIVOLAN_CORE_SPEECH_SPEECHMODECOLLECTION_H_
