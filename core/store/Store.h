#ifndef BRIVOLAN_CORE_STORE_STORE_H_
#define BRIVOLAN_CORE_STORE_STORE_H_

#include <memory>
#include <string>
#include <vector>

#include "core/db/KeyIndex.h"
#include "core/db/Record.h"
#include "core/nlp/EntryFilterQueue.h"
#include "core/store/BrainTables.h"
#include "core/store/IDataStore.h"
#include "core/store/StorePorts.h"

class IDataBase;

// One open brain: the ports' data folder + fileName, opened with IDataBase::Open through
// the ports' file system (its open failures pass to the caller), and the normalisation
// queue for its questions. Exchange files go through the same file system.
class TStore : public IDataStore {
public:
  TStore(const TStorePorts& ports, const std::string& fileName,
         std::shared_ptr<IEntryFilterQueue> queue);
  TStore(const TStore&) = delete;
  TStore& operator=(const TStore&) = delete;

  std::shared_ptr<ISearchResult> Search(const std::string& question) override;
  std::shared_ptr<IAgentConfig> GetConfig() override;
  std::shared_ptr<IDataBase> CloneDataBase() override;
  std::shared_ptr<IDataBase> FreshCopy(const IAgentConfig& profile) override;
  int QuestionCount() override;
  std::string GetFileName() override { return fileName_; }
  bool QuestionExists(const std::string& question) override;
  void Export(const std::string& fileName) override;
  void Import(const std::string& fileName, bool overwrite) override;
  void AddAnswer(const std::string& question, const std::string& answer, const std::string& url,
                 const std::string& links) override;
  void RemoveQuestion(const std::string& question) override;
  void SaveConfig(IAgentConfig& config) override;

private:
  // AddAnswer of a row whose Id is the CRC-32 of its question.
  void Add(TQuestionRec& row);
  // The same for a question already stored.
  void Reteach(TQuestionRec& row);

  std::shared_ptr<IFileSystem> files_;
  std::string fileName_;
  std::shared_ptr<IEntryFilterQueue> queue_;
  std::shared_ptr<IDataBase> db_;
  // The existence tests ask on every question and word: the tables are found once.
  keyindex::TTableHandle questions_;
  keyindex::TTableHandle entries_;
  keyindex::TTableHandle references_;
  // A new pair's rows, their room kept from pair to pair (an import adds thousands).
  std::vector<TEntryRec> entryRows_;
  std::vector<TReferenceRec> refRows_;
  std::vector<TTableRow> rows_;
};

#endif  // BRIVOLAN_CORE_STORE_STORE_H_
