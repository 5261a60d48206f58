#ifndef BRIVOLAN_CORE_AGENT_AGENTMENUITEM_H_
#define BRIVOLAN_CORE_AGENT_AGENTMENUITEM_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/agent/MenuModel.h"

class IFileSystem;

// One entry of the agent list under "Choose Agent": a brain of the data folder.
struct TAgentMenuItem {
  std::string Caption;  // the profile's Name; the file name when the brain is unreadable
  std::string AgentId;  // the brain's file name without folder
  bool Checked = false;
  bool Enabled = true;  // false for a brain that could not be opened or read
};

// The names of the files matching "*.db" in a folder, in the order the listing gives them.
using TBrainListing = std::function<std::vector<std::string>(const std::string& folder)>;
// Reads the agent's name from the brain at path; throws when it cannot.
using TBrainNameReader = std::function<std::string(const std::string& path)>;

// The POSIX listing (code-page names); the Windows program gives FindFirstFile's
// (FindBrainFiles, UTF-8 names) wherever a listing is taken.
std::vector<std::string> ListBrainFiles(const std::string& folder);

// Opens the brain as a database through files, reads its profile rows and closes it
// again; the store factory and the current brain are not touched.
std::string ReadBrainAgentName(std::shared_ptr<IFileSystem> files, const std::string& path);
// ReadBrainAgentName over files, as FillAgentMenu takes it.
TBrainNameReader BrainNameReader(std::shared_ptr<IFileSystem> files);

// One entry per brain of folder, in listing order. The entry whose id equals currentId
// exactly (with case) is checked. A brain that cannot be opened or read is listed,
// disabled, under its file name, and the listing goes on.
std::vector<TAgentMenuItem> FillAgentMenu(const std::string& folder, const std::string& currentId,
                                          const TBrainListing& listing,
                                          const TBrainNameReader& reader);

// The agent list as menu entries: entry i carries command firstCommand + i.
std::vector<TMenuEntry> AgentMenuEntries(const std::vector<TAgentMenuItem>& agents,
                                         int firstCommand);

#endif  // BRIVOLAN_CORE_AGENT_AGENTMENUITEM_H_
