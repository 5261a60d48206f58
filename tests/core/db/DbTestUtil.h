#ifndef BRIVOLAN_TESTS_CORE_DB_DBTESTUTIL_H_
#define BRIVOLAN_TESTS_CORE_DB_DBTESTUTIL_H_

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "core/db/DataBase.h"
#include "core/db/DataBaseInfo.h"
#include "core/db/FileStream.h"
#include "core/db/MemoryFileSystem.h"
#include "core/db/PosixFileSystem.h"
#include "core/store/BrainTables.h"

using TBytes = std::vector<unsigned char>;

// The brain's row shapes are the store's own.
// A table keyed by a 32-bit field.
struct TSmallRec {
  int32_t Id = 0;
  std::string Text;
  TRecordRef Fields() { return RecordFields(Id, Text); }
};

inline std::unique_ptr<TDataBaseInfo> BrainSchema() {
  auto info = std::make_unique<TDataBaseInfo>();
  info->AddTable(TTableInfo("Question")
                     .AddField("Id", ftInt64, true)
                     .AddField("Question", ftString, false)
                     .AddField("Answer", ftString, false)
                     .AddField("URL", ftString, false)
                     .AddField("Links", ftString, false))
      .AddTable(TTableInfo("Entry").AddField("Id", ftInt64, true).AddField("Text", ftString, false))
      .AddTable(TTableInfo("Reference")
                    .AddField("EntryId", ftInt64, true)
                    .AddField("QuestionId", ftInt64, true)
                    .AddField("Position", ftInt32, true))
      .AddTable(TTableInfo("Config")
                    .AddField("Id", ftInt64, true)
                    .AddField("Name", ftString, false)
                    .AddField("Value", ftString, false));
  return info;
}

inline std::unique_ptr<TDataBaseInfo> SmallSchema() {
  auto info = std::make_unique<TDataBaseInfo>();
  info->AddTable(TTableInfo("Small").AddField("Id", ftInt32, true).AddField("Text", ftString, false));
  return info;
}

inline uint32_t U32At(const TBytes& b, size_t at) {
  return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
         uint32_t(b.at(at + 3)) << 24;
}

// A file system whose operations can be told to fail: the n-th write from now on,
// or every SetSize. Wraps another file system.
class TFaultFileSystem : public IFileSystem {
public:
  explicit TFaultFileSystem(std::shared_ptr<IFileSystem> inner) : inner_(std::move(inner)) {}

  // The write after `after` more successful ones fails (-1: never).
  void FailWriteAfter(int after) { writesLeft_ = after; }
  // A failing write still puts this many bytes down first (a torn write).
  void TornBytes(size_t n) { torn_ = n; }
  int Writes() const { return writes_; }

  std::unique_ptr<IFileStream> OpenFile(const std::string& name, TFileMode mode) override {
    return std::make_unique<Stream>(*this, inner_->OpenFile(name, mode));
  }

private:
  class Stream : public IFileStream {
  public:
    Stream(TFaultFileSystem& fs, std::unique_ptr<IFileStream> inner) : fs_(fs), inner_(std::move(inner)) {}
    size_t ReadAt(int64_t pos, void* b, size_t n) override { return inner_->ReadAt(pos, b, n); }
    void WriteAt(int64_t pos, const void* b, size_t n) override {
      if (fs_.writesLeft_ == 0) {
        fs_.writesLeft_ = -1;
        if (fs_.torn_) inner_->WriteAt(pos, b, std::min(n, fs_.torn_));
        throw EWriteError("Stream write error: injected");
      }
      if (fs_.writesLeft_ > 0) --fs_.writesLeft_;
      ++fs_.writes_;
      inner_->WriteAt(pos, b, n);
    }
    int64_t Size() override { return inner_->Size(); }
    void SetSize(int64_t size) override { inner_->SetSize(size); }

  private:
    TFaultFileSystem& fs_;
    std::unique_ptr<IFileStream> inner_;
  };

  std::shared_ptr<IFileSystem> inner_;
  int writesLeft_ = -1;
  size_t torn_ = 0;
  int writes_ = 0;
};

// Where the engine's files live in one test: in memory or on disk.
class TTestFiles {
public:
  explicit TTestFiles(bool onDisk) : onDisk_(onDisk) {
    if (onDisk)
      fs_ = std::make_shared<TPosixFileSystem>();
    else
      fs_ = mem_ = std::make_shared<TMemoryFileSystem>();
  }
  std::shared_ptr<IFileSystem> Fs() const { return fs_; }
  std::string Name(const std::string& n) const { return onDisk_ ? dir_.File(n) : n; }
  TBytes Bytes(const std::string& name) const {
    if (mem_) return mem_->Data(name);
    std::ifstream f(name, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), {});
  }
  void Write(const std::string& name, const TBytes& b) {
    if (mem_) return mem_->SetData(name, b);
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  std::shared_ptr<TDataBase> NewDb() const { return std::make_shared<TDataBase>(fs_); }

private:
  bool onDisk_;
  TempDir dir_;
  std::shared_ptr<IFileSystem> fs_;
  std::shared_ptr<TMemoryFileSystem> mem_;
};

#endif  // BRIVOLAN_TESTS_CORE_DB_DBTESTUTIL_H_
