#ifndef BRIVOLAN_CORE_DB_KEYINDEX_H_
#define BRIVOLAN_CORE_DB_KEYINDEX_H_

#include <cstdint>
#include <functional>
#include <vector>

class IDataBase;

// Questions asked of a brain's in-memory index alone, without reading records: the
// table engine keeps every key in memory, and the Reference table's rows are nothing
// but their keys. Each returns false, doing nothing, when db is not the engine's own
// TDataBase; the caller then asks through IDataBase.
namespace keyindex {

// Whether the table holds the complete key {id}. Raises EDBUnknownTable as the engine does.
bool Contains(IDataBase& db, const char* table, int64_t id, bool& found);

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
