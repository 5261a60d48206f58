#ifndef BRIVOLAN_CORE_STORE_IDATASTORE_H_
#define BRIVOLAN_CORE_STORE_IDATASTORE_H_

#include <memory>
#include <string>

#include "core/base/Exception.h"
#include "core/base/Guid.h"
#include "core/store/ISearchResult.h"

class IAgentConfig;
class IDataBase;

// Failures of the brain exchange file. The base is never raised itself.
BRIVOLAN_EXCEPTION(EDataStoreException, Exception);
BRIVOLAN_EXCEPTION(EDataExportException, EDataStoreException);
BRIVOLAN_EXCEPTION(EDataImportException, EDataStoreException);

// One open brain: a database file in the data folder whose name is the agent id. The
// file stays open (shared) while the store lives. User-interface thread only.
// Table-engine failures (EDBException and its kin) pass to the caller unless a
// method says otherwise; rows written before a failure stay written.
class IDataStore {
public:
  static constexpr TGUID IID = MakeGUID("{2326F704-B963-4033-8CAE-CFAAB8E97B77}");
  virtual ~IDataStore() = default;

  // The stored questions whose normalised words include every normalised word of
  // question, sorted by question text; the empty text gives every question, a text
  // that normalises to nothing gives none. Raises Exception "DataBase corrupted" when
  // the word index names a question that has no row.
  virtual std::shared_ptr<ISearchResult> Search(const std::string& question) = 0;
  // A new profile object loaded from this brain.
  virtual std::shared_ptr<IAgentConfig> GetConfig() = 0;
  // A byte copy of the brain (its file name + ".clone", replacing an earlier copy), open.
  virtual std::shared_ptr<IDataBase> CloneDataBase() = 0;
  // A brain written afresh from what this one holds now, in the same format, beside it
  // (its file name + ".clone", replacing an earlier copy), open: every question row a
  // search reaches with the Entry and Reference rows of its words, and profile's rows
  // (those it does not write, as the creation date, taken from this brain's profile).
  // Nothing this brain no longer holds, removed or replaced, is in the copy; this brain
  // is not changed. Failures pass; the copy is then left as far as it was written.
  virtual std::shared_ptr<IDataBase> FreshCopy(const IAgentConfig& profile) = 0;
  virtual int QuestionCount() = 0;
  // The brain's file name without folder: the agent id.
  virtual std::string GetFileName() = 0;
  // Whether a question with this text's id is stored (the text itself is not compared).
  virtual bool QuestionExists(const std::string& question) = 0;
  // Writes every question, answer and web address to an exchange file, replacing it.
  // Any failure is raised as EDataExportException with the failure's own message.
  virtual void Export(const std::string& fileName) = 0;
  // Teaches every pair of an exchange file; with overwrite the brain's questions are
  // removed first (its profile stays). A missing file raises EDataImportException
  // 'File "%s" does not exists'; a wrong signature "Invalid file signature" before
  // anything is removed; every other failure EDataImportException with its own message,
  // after the pairs before it were taught.
  virtual void Import(const std::string& fileName, bool overwrite) = 0;
  // Teaches or re-teaches a question. A question already stored under the same id gets
  // the new answer, address and links and keeps its word index; a new question that
  // normalises to no words stores nothing and raises nothing.
  virtual void AddAnswer(const std::string& question, const std::string& answer,
                         const std::string& url, const std::string& links) = 0;
  // Removes a question and its word index rows; a question not stored changes nothing.
  virtual void RemoveQuestion(const std::string& question) = 0;
  // Writes the profile into this brain.
  virtual void SaveConfig(IAgentConfig& config) = 0;
};

#endif  // BRIVOLAN_CORE_STORE_IDATASTORE_H_
