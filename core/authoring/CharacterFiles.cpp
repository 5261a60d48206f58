/*
 * Lists the character files of the data folder and copies a file the user picks into that folder.
 * Names move from UTF-8 to the profile's code page through Utf8ToCodePage, whose flag reports
 * whether the conversion was exact. Both functions reject any name that does not convert exactly,
 * because the profile could not store it. CopyCharacterIntoDataFolder checks its conditions in
 * order: the file exists, the name is plain, the name converts exactly, the file is not its own
 * target, and the user agrees to replace. It shows an error and returns nothing at the first check
 * that fails.
 */
#include "core/authoring/CharacterFiles.h"

#include <algorithm>
#include <cctype>

#include "core/authoring/AuthoringTexts.h"
#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/character/CharacterName.h"

namespace {
// Lowercases byte by byte. The cast to unsigned char keeps bytes above 127 valid arguments for
// std::tolower.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string WithPath(const char* text, const std::string& path) {
  return StringReplaceAll(text, "%s", PathInText(path));
}
}  // namespace

std::string WithoutExtension(const std::string& name) {
  // The last dot counts only if no '\' or ':' follows it. "Merlin.acs" gives "Merlin", while
  // "C:\a.b\Merlin" is returned whole.
  const size_t dot = name.find_last_of(".\\:");
  return dot == std::string::npos || name[dot] != '.' ? name : name.substr(0, dot);
}

std::vector<std::string> CharacterNames(IFileTree& files, const std::string& dataDir) {
  std::vector<std::string> names;
  for (const std::string& file : files.ListFiles(dataDir, ".acs")) {
    bool exact = false;
    const std::string name = Utf8ToCodePage(file, &exact);
    // The system's pattern also finds long names through their short ones ("x.acsx").
    if (exact && IsPlainCharacterFileName(name)) names.push_back(WithoutExtension(name));
  }
  return names;
}

std::optional<std::string> CopyCharacterIntoDataFolder(const TAuthoringPorts& ports) {
  IAuthoringDialogs& dialogs = *ports.Dialogs;
  IFileTree& files = *ports.Files;
  TOpenFileRequest request;
  request.Title = authoring_text::kLoadAppearance;
  request.Filter = authoring_text::kAppearanceFilter;
  request.InitialDir = ports.Folders.AppDir;
  request.CreatePrompt = true;
  request.NoReadOnly = true;
  if (!dialogs.OpenFile(request)) return std::nullopt;
  const std::string& chosen = request.FileName;
  if (!files.FileExists(chosen)) {
    dialogs.Error(WithPath(authoring_text::kFileMissing, chosen));
    return std::nullopt;
  }
  // The profile keeps the name in the code page; a name it cannot hold would be lost.
  const std::string fileName = ExtractFileName(chosen);
  bool exact = false;
  const std::string name = Utf8ToCodePage(fileName, &exact);
  // The UTF-8 name is tested first. The code-page name is tested only when the conversion is
  // exact, so a bad extension is reported as "not a character" before any code-page problem.
  if (!IsPlainCharacterFileName(fileName) || (exact && !IsPlainCharacterFileName(name))) {
    dialogs.Error(WithPath(authoring_text::kNotACharacter, chosen));
    return std::nullopt;
  }
  if (!exact) {
    dialogs.Error(WithPath(authoring_text::kNameOutsideCodePage, chosen));
    return std::nullopt;
  }
  const std::string target = ports.Folders.DataDir + fileName;
  // Compares whole paths case-insensitively, so "C:\Data\X.acs" chosen from the data folder
  // "c:\data\" counts as the same file.
  if (Lower(target) == Lower(chosen)) {
    dialogs.Error(authoring_text::kCopyIntoItself);
    return std::nullopt;
  }
  if (files.FileExists(target) &&
      !dialogs.Confirm(StringReplaceAll(authoring_text::kReplaceCharacter, "%s", name)))
    return std::nullopt;
  if (!files.CopyFile(chosen, target)) {
    dialogs.Error(WithPath(authoring_text::kCouldNotCopy, chosen));
    return std::nullopt;
  }
  // Returns the code-page form of the name, which is the form the lists and the profile use.
  return name;
}
