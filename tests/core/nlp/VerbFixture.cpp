/*
 * Fills a test dictionary from the verb list in the source tree, mapping every listed form to its
 * base; NormalizeVerb looks words up there and counts each call.
 */
#include "VerbFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/nlp/VerbList.h"

std::string ReadVerbListSource() {
  const char* dir = std::getenv("BRIVOLAN_SOURCE_DIR");
  // Without BRIVOLAN_SOURCE_DIR the path is relative to the working directory.
  std::string path = std::string(dir ? dir : ".") + "/data/verbs.txt";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TMapDictionary::TMapDictionary() {
  for (const auto& e : ParseVerbList(ReadVerbListSource()))
    for (const auto& f : e.Forms) forms_[f] = e.Base;
}

bool TMapDictionary::NormalizeVerb(const std::string& word, std::string& normal) {
  ++Lookups;
  auto it = forms_.find(word);
  if (it == forms_.end()) return false;
  normal = it->second;
  return true;
}
