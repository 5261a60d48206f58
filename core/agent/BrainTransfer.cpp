/*
 * Builds the file-dialog requests for brain export and import from one shared base, plus the
 * import failure text. ValidateExchangeFile reads an exchange file to its end before an import
 * changes anything.
 */
#include "core/agent/BrainTransfer.h"

#include <utility>

#include "core/store/BrainExchange.h"
#include "core/store/IDataStore.h"

namespace {
// Holds the part both dialogs share: the .brn filter and default extension. Each caller then adds
// its own title and flags.
TBrainFileRequest BrainRequest(const std::string& initialDir) {
  TBrainFileRequest r;
  r.Filter = "Agent brains files (*.brn)|*.brn";
  r.DefaultExt = "brn";
  r.InitialDir = initialDir;
  return r;
}
}  // namespace

TBrainFileRequest ExportBrainRequest(const std::string& initialDir) {
  TBrainFileRequest r = BrainRequest(initialDir);
  r.Save = true;
  r.Title = "Export brain to file";
  r.OverwritePrompt = true;
  r.CreatePrompt = true;
  r.NoReadOnlyReturn = true;
  return r;
}

TBrainFileRequest ImportBrainRequest(const std::string& initialDir) {
  TBrainFileRequest r = BrainRequest(initialDir);
  r.Title = "Import brain from file";
  r.NoReadOnlyReturn = true;
  r.FileMustExist = true;
  return r;
}

std::string ImportFailureText(const std::string& message) {
  return "Brain file import failure with message:\r\n\"" + message + "\"";
}

void ValidateExchangeFile(std::shared_ptr<IFileSystem> files, const std::string& fileName) {
  try {
    TExchangeReader reader(fileName, std::move(files));
    TExchangePair pair;
    // Each pair is read and discarded. Only whether reading reaches the end without throwing
    // matters.
    while (reader.Next(pair)) {
    }
  } catch (const EDataImportException&) {
    // An import error passes through unchanged. Any other standard exception becomes one carrying
    // its message, so callers catch a single type.
    throw;
  } catch (const std::exception& e) {
    throw EDataImportException(e.what());
  }
}
