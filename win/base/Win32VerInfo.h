#ifndef BRIVOLAN_WIN_BASE_WIN32VERINFO_H_
#define BRIVOLAN_WIN_BASE_WIN32VERINFO_H_

#include <string>

#include "core/base/VerInfo.h"

// Reads the version resource of one executable afresh at every call.
class TWin32VerInfo : public IVerInfo {
public:
  explicit TWin32VerInfo(std::string fileName) : fileName_(std::move(fileName)) {}
  TFixedFileInfo FixedFileInfo() override;
  std::string GetValue(const std::string& key) override;

private:
  std::string fileName_;
};

#endif  // BRIVOLAN_WIN_BASE_WIN32VERINFO_H_
