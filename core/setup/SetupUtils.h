#ifndef BRIVOLAN_CORE_SETUP_SETUPUTILS_H_
#define BRIVOLAN_CORE_SETUP_SETUPUTILS_H_

#include <memory>
#include <string>

#include "core/base/Exception.h"
#include "core/files/FileCursor.h"
#include "core/files/IFileTree.h"
#include "core/files/WindowsPaths.h"
#include "core/setup/SetupStructs.h"

// Raised by the setup writer and the installer.
BRIVOLAN_EXCEPTION(EInstallException, Exception);

// Creates Dir and its missing parents; the outcome is not reported (a folder that could
// not be made shows when a file in it cannot be created).
void ForceFolderPath(IFileTree& fs, const std::string& dir);

// The writer's checks of a setup file name: drive, file name, extension, in that order;
// raises EInstallException with the text for the first that fails.
void CheckSetupFileName(const std::string& fileName);

// Writes one setup file: the entries in the order they are added (the stub first, at
// offset 0), then the directory, the count and the signature. The file system must
// outlive the bundle. Not thread-safe.
class TInstallBundle {
public:
  // Checks the name (drive, file name, extension, in that order), makes the missing
  // folders and creates the file anew. Raises EInstallException for a bad name and the
  // file system's Exception when the file cannot be created. Sources and targets of
  // AddFile are relative to appDir (the program folder, with its trailing "\").
  TInstallBundle(IFileTree& fs, const std::string& fileName, const std::string& appDir);
  // Writes the tail unless Finish did; failures there are lost, so callers that must
  // know call Finish.
  ~TInstallBundle();
  TInstallBundle(const TInstallBundle&) = delete;
  TInstallBundle& operator=(const TInstallBundle&) = delete;

  // Appends one entry, raw or as one zlib stream at level 9. False with LastError set
  // when it was not stored; the bundle stays usable and the entry gets no record.
  bool AddFile(const std::string& source, const std::string& target, bool compress);
  // The message of the last failed AddFile; empty until one fails.
  const std::string& LastError() const { return lastError_; }
  // Writes the directory, the count and the signature and closes the file; raises the
  // file system's Exception when that fails. Afterwards AddFile is refused.
  void Finish();

  const TFileDataDynArray& Entries() const { return entries_; }

private:
  bool StoreFile(const std::string& fullSource, TFileData& record);
  void WriteDirectory(TFileCursor& out);

  IFileTree& fs_;
  std::string appDir_;
  std::unique_ptr<TFileCursor> stream_;
  std::string lastError_;
  TFileDataDynArray entries_;
  uint32_t signature_ = BundleSignature;
};

#endif  // BRIVOLAN_CORE_SETUP_SETUPUTILS_H_
