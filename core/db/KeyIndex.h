#ifndef BRIVOLAN_CORE_DB_KEYINDEX_H_
#define BRIVOLAN_CORE_DB_KEYINDEX_H_

#include <cstdint>
#include <functional>
#include <vector>

class IDataBase;
class TDataBase;
class TDataBaseInfo;
class TTableInfo;

// Questions asked of a brain's in-memory index alone, without reading records: the
// table engine keeps every key in memory, and the Reference table's rows are nothing
// but their keys. Each returns false, doing nothing, when db is not the engine's own
// TDataBase; the caller then asks through IDataBase.
namespace keyindex {

// One table of a database, found by name once for a caller that asks of it on every
// row (the store's existence tests, the verb lookups). The engine's tables live from
// its Open to its close; the table is looked up again should its directory change.
class TTableHandle {
public:
  // name must outlive the handle (the callers' table name constants).
  TTableHandle(IDataBase& db, const char* name);

  // The engine's table, or null when db is not the engine's TDataBase or not open.
  // Raises EDBUnknownTable as the engine does.
  const TTableInfo* Get();

private:
  TDataBase* engine_;
  const char* name_;
  const TDataBaseInfo* info_ = nullptr;
  const TTableInfo* table_ = nullptr;
};

// Whether the table holds the complete key {id}. Raises EDBUnknownTable as the engine does.
bool Contains(IDataBase& db, const char* table, int64_t id, bool& found);
bool Contains(TTableHandle& table, int64_t id, bool& found);
// Whether the table holds the complete key of these fields (a 32-bit field as its value).
bool Contains(TTableHandle& table, const std::vector<int64_t>& key, bool& found);

// The second key field of every key starting with first, in key order (the question
// ids of one word's Reference rows).
bool ForEachSecond(IDataBase& db, const char* table, int64_t first,
                   const std::function<void(int64_t)>& fn);

// The second key fields met under every one of firsts, ascending, into out: the
// questions holding all of a search's words. The shortest run is walked and the others
// are galloped through. Also false when the answer could differ from counting every
// key (two firsts alike, or a run that may name a second field twice): the caller
// then counts.
bool IntersectSeconds(IDataBase& db, const char* table, const std::vector<int64_t>& firsts,
                      std::vector<int64_t>& out);

}  // namespace keyindex

#endif  // BRIVOLAN_CORE_DB_KEYINDEX_H_
