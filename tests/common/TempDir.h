#ifndef BRIVOLAN_TESTS_COMMON_TEMPDIR_H_
#define BRIVOLAN_TESTS_COMMON_TEMPDIR_H_

#include <filesystem>
#include <string>

// A fresh folder for one test, removed with everything in it at the end.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // path() / name as a string.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

#endif  // BRIVOLAN_TESTS_COMMON_TEMPDIR_H_
