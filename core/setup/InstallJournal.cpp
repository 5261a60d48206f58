/*
 * Reads and writes the install journal as whole files through IFileTree. Loading strips the UTF-8
 * mark, splits the text into lines and converts code-page lines to UTF-8. Saving writes the mark
 * and CR LF-ended lines anew.
 */
#include "core/setup/InstallJournal.h"

#include "core/base/CodePage.h"
#include "core/base/Utf8.h"
#include "core/files/FileCursor.h"

std::vector<std::string> LoadJournal(IFileTree& fs, const std::string& fileName) {
  auto f = OpenToRead(fs, fileName);
  std::string text;
  char buf[65536];
  for (size_t n; (n = f->Read(buf, sizeof buf)) > 0;) text.append(buf, n);
  const std::string_view mark = kJournalUtf8Mark;
  const bool utf8 = text.starts_with(mark);
  if (utf8) text.erase(0, mark.size());
  auto add = [&](std::vector<std::string>& lines, std::string line) {
    // A line is kept as it is only in a marked journal and only when it is valid UTF-8; every
    // other line goes through the code page.
    lines.push_back(utf8 && IsValidUtf8(line) ? std::move(line) : CodePageToUtf8(line));
  };
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find_first_of("\r\n", i);
    if (j == std::string::npos) {
      add(lines, text.substr(i));
      break;
    }
    add(lines, text.substr(i, j - i));
    // A CR directly followed by LF is one break, so "a\r\nb" gives two lines and no empty one
    // between them.
    i = j + ((text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

void SaveJournal(IFileTree& fs, const std::string& fileName,
                 const std::vector<std::string>& lines) {
  std::string text = kJournalUtf8Mark;
  for (const auto& l : lines) text += l + "\r\n";
  auto f = CreateToWrite(fs, fileName);
  f->Write(text.data(), text.size());
  f->Close();
}
