/*
 * Makes a new, uniquely named folder under the system temp folder for one test and deletes it with
 * all its contents when the object is destroyed.
 */
#include "common/TempDir.h"

#include <atomic>
#include <chrono>
#include <system_error>

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // Retries with the next counter value until create_directory reports a folder it made itself, so
  // a name that already exists is never reused.
  for (;;) {
    auto p = std::filesystem::temp_directory_path() /
             ("brivolan-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) {
      path_ = p;
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
