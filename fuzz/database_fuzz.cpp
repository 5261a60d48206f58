// Opens arbitrary bytes as a database, or makes a new one when they are no database,
// walks every table and then runs a script of up to 64 operations on it: inserts (a bulk
// one to split index blocks), finds, updates, deletes, walks from a key and clones. Damage must
// end in EDBException, never anything worse; what was inserted must be found again.
//
// Input: int16 script length L, L script bytes, then the database file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/db/DBExceptions.h"
#include "core/db/DataBase.h"
#include "core/db/KeyValue.h"
#include "core/files/MemoryFileSystem.h"

namespace {

class TScript {
public:
  TScript(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  bool More() const { return i_ < n_; }
  uint8_t Byte() { return i_ < n_ ? p_[i_++] : 0; }
  int64_t Small() { return static_cast<int8_t>(Byte()); }  // keys that meet again
  std::string Text() {
    size_t len = Byte() % 24;
    std::string s;
    while (len-- && More()) s += static_cast<char>(Byte());
    return s;
  }

private:
  const uint8_t* p_;
  size_t n_, i_ = 0;
};

std::vector<TFieldType> Types(const TTableInfo& t) {
  std::vector<TFieldType> types;
  for (const auto& f : t.Fields()) types.push_back(f->FieldType);
  return types;
}

void Fill(TScript& s, const TTableInfo& t, TDynamicRecord& rec) {
  for (size_t i = 0; i < t.Fields().size(); ++i) {
    if (t.Fields()[i]->FieldType == ftString)
      rec.SetStr(i, s.Text());
    else if (IsKnownFieldType(t.Fields()[i]->FieldType))
      rec.SetInt(i, s.Small());
  }
}

// The record's key (its key fields in order); partial keeps only the first ones.
std::shared_ptr<IKeyValue> KeyOf(const TTableInfo& t, const TDynamicRecord& rec, size_t keep) {
  std::vector<TFieldType> types;
  std::vector<int64_t> values;
  for (size_t i = 0; i < t.Fields().size() && types.size() < keep; ++i)
    if (t.Fields()[i]->IsKey)
      types.push_back(t.Fields()[i]->FieldType), values.push_back(rec.Int(i));
  return std::make_shared<TKeyValue>(types, values);
}

void Walk(IDataBase& db, const TTableInfo& t, const std::shared_ptr<IKeyValue>& key, int limit) {
  TDynamicRecord rec(Types(t));
  std::shared_ptr<IFinderContext> ctx;
  const int count = db.RecordCount(t.Name);
  int rows = 0;
  for (bool ok = db.FindFirst(t.Name, key, rec, ctx); ok && rows < limit;
       ok = db.FindNext(t.Name, rec, ctx))
    if (++rows > count) __builtin_trap();  // a walk visits each entry once
}

// fresh: the script's own database, whose rows must all be found again.
void Step(TScript& s, TDataBase& db, bool fresh, int& bulk) {
  const auto& tables = db.Info()->Tables;
  if (tables.empty()) return void(s.Byte());
  const uint8_t op = s.Byte();
  const TTableInfo& t = *tables[s.Byte() % tables.size()];
  TDynamicRecord rec(Types(t));
  Fill(s, t, rec);
  switch (op % 7) {
    case 0:
      db.Insert(t.Name, rec.Fields());
      if (TDynamicRecord found(Types(t));
          fresh && !db.Find(t.Name, KeyOf(t, rec, 64), found.Fields()))
        __builtin_trap();
      break;
    case 1:
      db.Find(t.Name, KeyOf(t, rec, 64), rec.Fields());
      break;
    case 2:
      db.Update(t.Name, rec.Fields());
      break;
    case 3:
      db.Delete(t.Name, KeyOf(t, rec, s.Byte() % 3));
      break;
    case 4:
      Walk(db, t, KeyOf(t, rec, 1), 64);
      break;
    case 5: {
      auto clone = db.Clone();
      Walk(*clone, t, EmptyKey(), 1 << 20);
      break;
    }
    case 6: {
      // Enough rows in key order to split a block of 200 entries; twice per input at
      // most, as every insert writes its block.
      if (++bulk > 2) break;
      const int rows = 201 + s.Byte() % 100;
      const int64_t base = s.Small() * 1000;
      for (int i = 0; i < rows; ++i) {
        for (size_t f = 0; f < t.Fields().size(); ++f)
          if (t.Fields()[f]->IsKey) rec.SetInt(f, base + i);
        db.Insert(t.Name, rec.Fields());
      }
      break;
    }
  }
}

std::unique_ptr<TDataBaseInfo> Schema() {
  auto info = std::make_unique<TDataBaseInfo>();
  info->AddTable(TTableInfo("Pair")
                     .AddField("A", ftInt32, true)
                     .AddField("B", ftInt64, true)
                     .AddField("T", ftString, false));
  info->AddTable(TTableInfo("Word")
                     .AddField("Id", ftInt64, true)
                     .AddField("Text", ftString, false)
                     .AddField("N", ftInt32, false));
  return info;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t scriptLen = size >= 2 ? std::min<size_t>(data[0] | (data[1] << 8), size - 2) : 0;
  TScript script(data + 2, scriptLen);
  const uint8_t* file = data + (size >= 2 ? 2 + scriptLen : size);
  auto fs = std::make_shared<TMemoryFileSystem>();
  fs->PutFile("fuzz.db", TMemoryFileSystem::TBytes(file, data + size));
  std::unique_ptr<TDataBase> db = std::make_unique<TDataBase>(fs);
  bool fresh = false;
  try {
    db->Open("fuzz.db");
    for (const auto& t : db->Info()->Tables) Walk(*db, *t, EmptyKey(), 1 << 20);
  } catch (const EDBException&) {
    // No database: the script runs on a new one.
    db = std::make_unique<TDataBase>(fs);
    fs->RemoveFile("fuzz.db");
    db->Create("fuzz.db", Schema());
    fresh = true;
  }
  // A bounded number of steps keeps every input quick.
  int bulk = 0;
  for (int steps = 0; script.More() && steps < 64; ++steps) {
    try {
      Step(script, *db, fresh, bulk);
    } catch (const EDBException&) {
    }
  }
  return 0;
}
