#ifndef BRIVOLAN_CORE_AGENT_BRAINTRANSFER_H_
#define BRIVOLAN_CORE_AGENT_BRAINTRANSFER_H_

#include <memory>
#include <string>

#include "core/agent/AgentPorts.h"

class IFileSystem;

inline constexpr char kExportDoneText[] = "Brain file was successfully exported";
inline constexpr char kImportDoneText[] = "Brain file was successfully imported";
inline constexpr char kImportChoiceText[] =
    "This Agent already has a brain, You may select one of the followings:";

// The dialogs of the two commands, starting in the program folder.
TBrainFileRequest ExportBrainRequest(const std::string& initialDir);
TBrainFileRequest ImportBrainRequest(const std::string& initialDir);

// "Brain file import failure with message:\r\n" and the message in double quotes.
std::string ImportFailureText(const std::string& message);

// Reads the whole exchange file and raises what the import would raise for it, so an
// overwrite removes nothing when the file's body is damaged.
void ValidateExchangeFile(std::shared_ptr<IFileSystem> files, const std::string& fileName);

#endif  // BRIVOLAN_CORE_AGENT_BRAINTRANSFER_H_
