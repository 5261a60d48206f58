// Build-time tool: writes the verb dictionary "agent.dic" from the verb list source.
// Usage: makedic <verbs.txt> <agent.dic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include "core/files/PosixFileSystem.h"
#include "core/nlp/DictionaryTables.h"
#include "core/nlp/VerbList.h"

// Wrong argument count returns 2; an unreadable input, or any std::exception from parsing or
// writing, returns 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: makedic <verbs.txt> <agent.dic>\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "makedic: cannot read %s\n", argv[1]);
      return 1;
    }
    std::ostringstream text;
    // The whole file is read as bytes into one string before parsing.
    text << in.rdbuf();
    auto entries = ParseVerbList(text.str());
    dic::WriteDictionary(std::make_shared<TPosixFileSystem>(), argv[2], entries);
    size_t forms = 0;
    // The inflected total is the sum of every entry's Forms and is used only for the summary line.
    for (const auto& e : entries) forms += e.Forms.size();
    std::printf("makedic: %zu base forms, %zu inflected forms -> %s\n", entries.size(), forms,
                argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makedic: %s\n", e.what());
    return 1;
  }
}
