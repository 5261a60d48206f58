#ifndef BRIVOLAN_CORE_STORE_BRAINEXCHANGE_H_
#define BRIVOLAN_CORE_STORE_BRAINEXCHANGE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/files/IFileSystem.h"

class TStreamReader;

// The brain exchange file: the signature, then pair records up to the end of the file.
// A record is N (the bytes that follow), then question, answer and web address, each a
// 4-byte length and its bytes. Little-endian throughout.
inline constexpr uint32_t BrainExportSignature = 0x26121970;

struct TExchangePair {
  std::string Question;
  std::string Answer;
  std::string URL;
};

// Appends one record to out. Raises EDataExportException when the texts do not fit
// the format's 32-bit lengths.
void AppendExchangeRecord(std::string& out, std::string_view question, std::string_view answer,
                          std::string_view url);

// Writes an exchange file record by record through the given file system; it owns the
// file. Failures raise EDataExportException.
class TExchangeWriter {
public:
  // Creates (replaces) the file.
  TExchangeWriter(const std::string& fileName, std::shared_ptr<IFileSystem> fs);
  ~TExchangeWriter();
  TExchangeWriter(const TExchangeWriter&) = delete;
  TExchangeWriter& operator=(const TExchangeWriter&) = delete;

  void Write(std::string_view question, std::string_view answer, std::string_view url);
  // Flushes and closes; a failure here is reported like any other write failure.
  void Close();

private:
  void Flush();

  std::string fileName_;
  std::unique_ptr<IFileStream> file_;
  int64_t written_ = 0;
  std::string buffer_;
};

// Reads an exchange file record by record through the given file system; it owns the
// file, which is closed however the reader ends, a failed
// signature included. No length is trusted before the bytes it claims were read from
// the file, so a forged length allocates no more than the file holds. Failures raise
// EDataImportException.
class TExchangeReader {
public:
  // Missing file: 'File "%s" does not exists'; other bytes than the signature (or a
  // file shorter than it): "Invalid file signature".
  TExchangeReader(const std::string& fileName, std::shared_ptr<IFileSystem> fs);
  ~TExchangeReader();
  TExchangeReader(const TExchangeReader&) = delete;
  TExchangeReader& operator=(const TExchangeReader&) = delete;

  // The next pair; false at the end of the file or at a length word of 0. A record cut
  // short or whose texts do not fit into it raises.
  bool Next(TExchangePair& pair);

private:
  // Up to n bytes from where the last read ended; fewer only at the file's end.
  size_t ReadSome(char* dest, size_t n);

  std::string fileName_;
  std::unique_ptr<IFileStream> file_;
  int record_ = 0;
  std::unique_ptr<TStreamReader> reader_;  // over file_, through one read-ahead buffer
  std::string body_;                       // the record being read; its room is reused
};

#endif  // BRIVOLAN_CORE_STORE_BRAINEXCHANGE_H_
