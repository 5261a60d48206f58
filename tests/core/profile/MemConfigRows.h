#ifndef BRIVOLAN_TESTS_CORE_PROFILE_MEMCONFIGROWS_H_
#define BRIVOLAN_TESTS_CORE_PROFILE_MEMCONFIGROWS_H_

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/profile/IConfigRows.h"

// Config rows in memory, recording the order of reads and writes.
class TMemConfigRows : public IConfigRows {
public:
  std::map<std::string, std::string> rows;
  std::vector<std::string> reads, writes;
  // Writes fail from this many writes on (-1: never).
  int failAfter = -1;

  std::optional<std::string> Read(const std::string& name) override {
    reads.push_back(name);
    auto it = rows.find(name);
    if (it == rows.end()) return std::nullopt;
    return it->second;
  }
  void Write(const std::string& name, const std::string& value) override {
    if (failAfter >= 0 && static_cast<int>(writes.size()) >= failAfter)
      throw std::runtime_error("disk full");
    writes.push_back(name);
    rows[name] = value;
  }
};

#endif  // BRIVOLAN_TESTS_CORE_PROFILE_MEMCONFIGROWS_H_
