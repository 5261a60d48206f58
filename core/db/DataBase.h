#ifndef BRIVOLAN_CORE_DB_DATABASE_H_
#define BRIVOLAN_CORE_DB_DATABASE_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/db/DataBaseInfo.h"
#include "core/db/IDataBase.h"
#include "core/db/Record.h"
#include "core/files/IFileSystem.h"

// The table engine over one file. Owns the file and the schema; both go with it.
class TDataBase : public IDataBase {
public:
  // Files through the given file system (the program's, or in-memory files in tests
  // and the fuzz target).
  explicit TDataBase(std::shared_ptr<IFileSystem> fileSystem);
  TDataBase(const TDataBase&) = delete;
  TDataBase& operator=(const TDataBase&) = delete;

  void Create(const std::string& fileName, std::unique_ptr<TDataBaseInfo> info) override;
  void Open(const std::string& fileName) override;
  // Opens only these tables' index chains: a caller that reads one small table of a big
  // file (the profile rows) pays for that table alone. The other tables raise EDBException.
  void OpenTables(const std::string& fileName, std::vector<std::string> tables);
  void Insert(const std::string& table, const TRecordRef& rec) override;
  // Inserts the rows in order, leaving the bytes one Insert after another leaves, with
  // one write for the records of many rows: the records go down together, then their
  // keys into the index one by one. A split block follows its row's record in the
  // file, so the rows before it go down first. A row any Insert would refuse (a key
  // already there or twice among the rows) refuses the batch before anything is
  // written, unless it is IfMissing: then it is left out. One search per row serves
  // that test and the insert. A failure part way leaves what the rows before the
  // failing one leave.
  void InsertRows(const std::vector<TTableRow>& rows);
  void Update(const std::string& table, const TRecordRef& rec) override;
  std::shared_ptr<IDataBase> Clone() override;
  int Delete(const std::string& table, const std::shared_ptr<IKeyValue>& key) override;
  bool Read(const std::string& table, const TRecordRef& rec) override;
  bool Find(const std::string& table, const std::shared_ptr<IKeyValue>& key,
            const TRecordRef& rec) override;
  bool FindFirst(const std::string& table, const std::shared_ptr<IKeyValue>& key,
                 const TRecordRef& rec, std::shared_ptr<IFinderContext>& context) override;
  bool FindNext(const std::string& table, const TRecordRef& rec,
                std::shared_ptr<IFinderContext>& context) override;
  std::string GetFileName() const override { return fileName_; }
  int RecordCount(const std::string& table) override;

  // Reads the rows of complete keys of a one-field key, record after record in the order
  // they lie in the file, into rec, calling got(i) after the row of keys[i]. Keys in
  // ascending order are found each from the block of the one before. False, reading
  // nothing, when a key has no row. A row whose rewrite was cut short is passed over.
  bool ReadInFileOrder(const std::string& table, const std::vector<int64_t>& keys,
                       const TRecordRef& rec, const std::function<void(size_t)>& got);

  // The schema with the index chains; null until Create or Open.
  const TDataBaseInfo* Info() const { return info_.get(); }

private:
  TTableInfo& Table(const std::string& name);
  void CheckOpen(const char* method) const;
  void LoadChains();
  bool Opened(const TTableInfo& table) const;

  std::shared_ptr<IFileSystem> fs_;
  std::unique_ptr<IFileStream> stream_;
  std::unique_ptr<TDataBaseInfo> info_;
  std::string fileName_;
  bool used_ = false;
  std::vector<std::string> only_;  // empty: every table
  // InsertRows's room, reused from call to call.
  struct TPlannedRow {
    TTableInfo* Table;
    const TRecordRef* Record;
    bool IfMissing;
    size_t Key, Bytes;  // where its key and record start in keys_ and bytes_
    int Block;          // -1: the table has none yet
    int Slot;           // the key's place in Block (-1: to be looked for)
    size_t Chain;       // the chain's length when Block was found
  };
  std::vector<TPlannedRow> planned_;
  std::vector<std::pair<const char*, TTableInfo*>> named_;
  std::vector<int64_t> keys_, key_;
  std::vector<uint8_t> bytes_;
};

#endif  // BRIVOLAN_CORE_DB_DATABASE_H_
