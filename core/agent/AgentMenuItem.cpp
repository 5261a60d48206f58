#include "core/agent/AgentMenuItem.h"

#include <dirent.h>

#include <utility>

#include "core/base/CodePage.h"
#include "core/db/DataBase.h"
#include "core/profile/AgentConfig.h"
#include "core/store/BrainTables.h"

namespace {
// POSIX directory reading rather than std::filesystem, which would carry its whole
// implementation into the Windows program that never calls this.
std::vector<std::string> NativeListing(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() > 3 &&
        AsciiCompareText(std::string_view(name).substr(name.size() - 3), ".db") == 0)
      names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}
}  // namespace

std::vector<std::string> ListBrainFiles(const std::string& folder) { return NativeListing(folder); }

std::string ReadBrainAgentName(std::shared_ptr<IFileSystem> files, const std::string& path) {
  // Only the profile rows: opening every index of a big brain would cost a visible pause
  // for each entry of the list.
  TDataBase db(std::move(files));
  db.OpenTables(path, {brain::kConfig});
  auto config = std::make_shared<TAgentConfig>();
  config->Load(db);
  return config->Name();
}

TBrainNameReader BrainNameReader(std::shared_ptr<IFileSystem> files) {
  return [files](const std::string& path) { return ReadBrainAgentName(files, path); };
}

std::vector<TAgentMenuItem> FillAgentMenu(const std::string& folder, const std::string& currentId,
                                          const TBrainListing& listing,
                                          const TBrainNameReader& reader) {
  std::vector<TAgentMenuItem> items;
  for (const std::string& name : listing(folder)) {
    TAgentMenuItem item;
    item.AgentId = name;
    item.Checked = name == currentId;
    try {
      item.Caption = reader(folder + name);
    } catch (const std::exception&) {
      // Brains come from other people: one that cannot be read must not hide the others.
      item.Caption = name;
      item.Enabled = false;
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<TMenuEntry> AgentMenuEntries(const std::vector<TAgentMenuItem>& agents,
                                         int firstCommand) {
  std::vector<TMenuEntry> entries;
  for (size_t i = 0; i < agents.size(); ++i) {
    TMenuEntry e;
    e.Caption = agents[i].Caption;
    e.Command = firstCommand + static_cast<int>(i);
    e.Checked = agents[i].Checked;
    e.Enabled = agents[i].Enabled;
    entries.push_back(std::move(e));
  }
  return entries;
}
