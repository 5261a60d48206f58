#include "core/setup/InstallJournal.h"

std::vector<std::string> LoadJournal(ISetupFileSystem& fs, const std::string& fileName) {
  auto f = fs.OpenRead(fileName);
  std::string text;
  char buf[65536];
  for (size_t n; (n = f->Read(buf, sizeof buf)) > 0;) text.append(buf, n);
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find_first_of("\r\n", i);
    if (j == std::string::npos) {
      lines.push_back(text.substr(i));
      break;
    }
    lines.push_back(text.substr(i, j - i));
    i = j + ((text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

void SaveJournal(ISetupFileSystem& fs, const std::string& fileName, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  auto f = fs.Create(fileName);
  f->Write(text.data(), text.size());
  f->Close();
}
