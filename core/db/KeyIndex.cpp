#include "core/db/KeyIndex.h"

#include "core/db/DBExceptions.h"
#include "core/db/DataBase.h"

namespace keyindex {
namespace {
const TTableInfo* Table(IDataBase& db, const char* table) {
  auto* engine = dynamic_cast<TDataBase*>(&db);
  if (!engine || !engine->Info()) return nullptr;
  const TTableInfo* t = engine->Info()->FindTable(table);
  if (!t) throw EDBUnknownTable(db_text::UnknownTable(table));
  return t;
}
}  // namespace

bool Contains(IDataBase& db, const char* table, int64_t id, bool& found) {
  const TTableInfo* t = Table(db, table);
  if (!t || t->KeyTypes().size() != 1) return false;
  int b = 0, p = 0;
  found = t->Locate(TKeyRef{&id, 1}, b, p);
  return true;
}

bool ForEachSecond(IDataBase& db, const char* table, int64_t first,
                   const std::function<void(int64_t)>& fn) {
  const TTableInfo* t = Table(db, table);
  if (!t || t->KeyTypes().size() < 2) return false;
  int b = 0, p = 0;
  if (!t->Locate(TKeyRef{&first, 1}, b, p)) return true;
  // Locate gives the first equal key; matches run on across block borders.
  for (size_t block = size_t(b); block < t->Blocks.size(); ++block, p = 0) {
    const TIndexBlock& blk = *t->Blocks[block];
    for (; p < blk.Count; ++p) {
      TKeyRef k = blk.Key(p);
      if (k.values[0] != first) return true;
      fn(k.values[1]);
    }
  }
  return true;
}

}  // namespace keyindex
