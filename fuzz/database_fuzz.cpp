// Opens arbitrary bytes as a database and reads every row of every table, then makes
// a few changes: damage must end in EDBException, never anything worse.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/db/DBExceptions.h"
#include "core/db/DataBase.h"
#include "core/db/KeyValue.h"
#include "core/db/MemoryFileSystem.h"

namespace {

void WalkAndTouch(TDataBase& db) {
  for (const auto& t : db.Info()->Tables) {
    std::vector<TFieldType> types;
    for (const auto& f : t->Fields()) types.push_back(f->FieldType);
    TDynamicRecord rec(types);
    std::shared_ptr<IFinderContext> ctx;
    int rows = 0;
    const int count = db.RecordCount(t->Name);
    for (bool ok = db.FindFirst(t->Name, EmptyKey(), rec, ctx); ok; ok = db.FindNext(t->Name, rec, ctx))
      if (++rows > count) __builtin_trap();  // a walk visits each entry once
    try {
      db.Read(t->Name, rec.Fields());
      db.Update(t->Name, rec.Fields());
    } catch (const EDBException&) {
    }
    try {
      db.Delete(t->Name, EmptyKey());
    } catch (const EDBException&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto fs = std::make_shared<TMemoryFileSystem>();
  fs->SetData("fuzz.db", TMemoryFileSystem::TBytes(data, data + size));
  try {
    TDataBase db(fs);
    db.Open("fuzz.db");
    WalkAndTouch(db);
  } catch (const EDBException&) {
  }
  return 0;
}
