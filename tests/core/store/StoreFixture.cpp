/*
 * Prepares each store test in a fresh temporary data folder. First the verb list from the source
 * tree is written there as agent.dic. Then a store factory and the standard entry filter queue are
 * installed through the port scope, which TearDown clears. Helpers build ports, make new brains,
 * and read or write raw files.
 */
#include "StoreFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/nlp/DictionaryTables.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/nlp/VerbList.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStoreFactory.h"

void StoreTest::SetUp() {
  // Without BRIVOLAN_SOURCE_DIR, the verb list is looked for under the current directory.
  const char* src = std::getenv("BRIVOLAN_SOURCE_DIR");
  dic::WriteDictionary(files, dataDir + "agent.dic",
                       ParseVerbList(ReadFile(std::string(src ? src : ".") + "/data/verbs.txt")));
  ports.Install(&SetDataStoreFactory, std::make_shared<TDataStoreFactory>(StorePorts()));
  ports.Install(&SetEntryFilterQueue, NewStandardQueue(StoreDictionarySource()));
}

void StoreTest::TearDown() { ports.Clear(); }

TStorePorts StoreTest::StorePorts(const std::string& folder) const {
  // An empty folder argument means the fixture's own data folder.
  return TStorePorts{files, folder.empty() ? dataDir : folder, nullptr, messages};
}

std::shared_ptr<IDataStore> StoreTest::NewBrain() {
  // Uses a local factory on the same ports, so each call makes a separate brain.
  TDataStoreFactory factory(StorePorts());
  return factory.CreateStore();
}

std::vector<std::string> StoreTest::Questions(const ISearchResult& r) {
  std::vector<std::string> q;
  for (int i = 0; i < r.Count(); ++i) q.push_back(r.Question(i));
  return q;
}

std::string StoreTest::ReadFile(const std::string& path) {
  // Binary mode keeps the file's bytes unchanged, with no line-ending translation.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void StoreTest::WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
