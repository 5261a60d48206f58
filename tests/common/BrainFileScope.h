#ifndef BRIVOLAN_TESTS_COMMON_BRAINFILESCOPE_H_
#define BRIVOLAN_TESTS_COMMON_BRAINFILESCOPE_H_

#include <memory>
#include <string>

#include "core/base/PortScope.h"
#include "core/base/Utils.h"
#include "core/files/IFileSystem.h"

// Brains in a file system of the test's own: for as long as this lives the process's
// file system is that one and the data folder is empty (a brain's name is its file's
// name there); both are put back afterwards.
class TBrainFileScope {
public:
  explicit TBrainFileScope(std::shared_ptr<IFileSystem> fs) : dataDir_(DataDir) {
    ports_.Install(&SetFileSystem, std::move(fs));
    DataDir.clear();
  }
  ~TBrainFileScope() { DataDir = dataDir_; }
  TBrainFileScope(const TBrainFileScope&) = delete;
  TBrainFileScope& operator=(const TBrainFileScope&) = delete;

private:
  TPortScope ports_;
  std::string dataDir_;
};

#endif  // BRIVOLAN_TESTS_COMMON_BRAINFILESCOPE_H_
