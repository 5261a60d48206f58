/*
 * Carries out the authoring file operations on Win32. Paths arrive as UTF-8 and are converted to
 * UTF-16 for the wide API calls.
 */
#include "win/base/Win.h"

#include "win/authoring/Win32AuthoringFiles.h"

#include "core/base/CodePage.h"
#include "core/character/CharacterName.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"

std::vector<std::string> TWin32AuthoringFiles::FindCharacterFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const TFoundFile& f : FindFiles(folder + "*.acs")) {
    bool exact = false;
    // Names the code page can't hold exactly are skipped, because the returned names are in the
    // code page.
    std::string name = Utf8ToCodePage(f.Name, &exact);
    // The pattern also matches long names through their short names ("x.acsx").
    if (exact && !(f.Attributes & FILE_ATTRIBUTE_DIRECTORY) && IsPlainCharacterFileName(name))
      names.push_back(std::move(name));
  }
  return names;
}

bool TWin32AuthoringFiles::FileExists(const std::string& path) { return IsExistingFile(path); }

bool TWin32AuthoringFiles::CopyFile(const std::string& from, const std::string& to) {
  // FALSE lets the copy overwrite an existing target file.
  return ::CopyFileW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), FALSE) != 0;
}

bool TWin32AuthoringFiles::DeleteFile(const std::string& path) {
  return ::DeleteFileW(Utf8ToWide(path).c_str()) != 0;
}
