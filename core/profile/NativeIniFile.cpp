/*
 * Reads and writes INI files through an IFileSystem, rereading the whole file on every call, so
 * nothing is cached between calls. ReadLines splits the text, SectionOf and KeyOf classify each
 * line, and Same compares names without regard to ASCII case. ReadString scans for the key under
 * matching section headers. WriteString finds the first matching section and key, edits the line
 * list and rewrites the whole file with CRLF endings.
 */
#include "core/profile/NativeIniFile.h"

#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Utils.h"
#include "core/files/IFileSystem.h"
#include "core/profile/NativeIniFile.h"

namespace {
std::vector<std::string> ReadLines(IFileSystem& fs, const std::string& fileName, bool& exists) {
  std::vector<std::string> lines;
  std::string text;
  exists = false;
  try {
    if (fs.FileExists(fileName)) {
      text = ReadWholeFile(fs, fileName);
      exists = true;
    }
  } catch (const EStreamError&) {
    // An unreadable file reads as an empty one, as the profile functions have it.
  }
  // Lines end at LF (a CR before it is dropped); a last line break adds no empty line.
  for (size_t i = 0; i < text.size();) {
    // Example: "a\r\nb\n" gives "a" and "b"; "a\n\nb" gives "a", "" and "b".
    size_t end = text.find('\n', i);
    std::string line = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    i = end + 1;
  }
  return lines;
}

// The section name of a "[name]" line, or false.
bool SectionOf(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  // Text after the first ']' is ignored: "[ Foo ]x" names Foo.
  name = Trim(t.substr(1, close - 1));
  return true;
}

bool KeyOf(const std::string& line, std::string& key, std::string& value) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  // Splits at the first '=', so "a=b=c" gives key a and value b=c. An empty key, or one starting
  // with ';', makes the line a non-key line.
  return !key.empty() && key[0] != ';';
}

bool Same(const std::string& a, const std::string& b) { return AsciiCompareText(a, b) == 0; }
}  // namespace

std::string TNativeIniFile::ReadString(const std::string& section, const std::string& key,
                                       const std::string& def) const {
  bool exists;
  std::vector<std::string> lines = ReadLines(*files_, fileName_, exists);
  bool inSection = false;
  for (const std::string& line : lines) {
    std::string name, k, v;
    if (SectionOf(line, name)) {
      // Every header resets the flag, so the key is found in any section of that name, and the
      // earliest occurrence wins.
      inSection = Same(name, section);
    } else if (inSection && KeyOf(line, k, v) && Same(k, key)) {
      // One pair of enclosing quotes is dropped, as the profile functions do.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  return def;
}

void TNativeIniFile::WriteString(const std::string& section, const std::string& key,
                                 const std::string& value) {
  bool exists;
  std::vector<std::string> lines = ReadLines(*files_, fileName_, exists);
  std::string pair = key + "=" + value;
  // Only the first matching section counts. It ends at the next header, and only the first
  // matching key inside it is replaced.
  int sectionLine = -1, sectionEnd = -1, keyLine = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name, k, v;
    if (SectionOf(lines[i], name)) {
      if (sectionLine >= 0 && sectionEnd < 0) sectionEnd = static_cast<int>(i);
      if (sectionLine < 0 && Same(name, section)) sectionLine = static_cast<int>(i);
    } else if (sectionLine >= 0 && sectionEnd < 0 && keyLine < 0 && KeyOf(lines[i], k, v) &&
               Same(k, key)) {
      keyLine = static_cast<int>(i);
    }
  }
  if (keyLine >= 0) {
    lines[keyLine] = pair;
  } else if (sectionLine >= 0) {
    int at = sectionEnd >= 0 ? sectionEnd : static_cast<int>(lines.size());
    while (at > sectionLine + 1 && Trim(lines[at - 1]).empty()) --at;  // keep the blank gap
    lines.insert(lines.begin() + at, pair);
  } else {
    // A new section is set off from existing text by one blank line.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + section + "]");
    lines.push_back(pair);
  }
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  try {
    ReplaceWholeFile(*files_, fileName_, text);
  } catch (const EStreamError&) {
    throw EIniFileException("Unable to write to " + fileName_);
  }
}

TIniFileFactory TNativeIniFile::Factory(std::shared_ptr<IFileSystem> files) {
  return [files](const std::string& fileName) -> std::unique_ptr<IIniFile> {
    return std::make_unique<TNativeIniFile>(files, fileName);
  };
}
