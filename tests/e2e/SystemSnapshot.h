#ifndef BRIVOLAN_TESTS_E2E_SYSTEMSNAPSHOT_H_
#define BRIVOLAN_TESTS_E2E_SYSTEMSNAPSHOT_H_

#include <string>
#include <vector>

#include "win/base/Win.h"

// A registry key with its values and sub-keys, one sorted line per value
// ("key|name=value"); empty when the key does not exist.
std::vector<std::string> RegistryTree(HKEY root, const std::string& key);

// A folder's files and folders below it, one sorted line each ("sub\name" with its size),
// without the sub-folder skip (a path below dir, empty for none).
std::vector<std::string> FolderTree(const std::string& dir, const std::string& skip = {});

// The lines of after that are not in before and those of before missing in after, each
// marked "+" or "-", for a failure message.
std::string Difference(const std::vector<std::string>& before,
                       const std::vector<std::string>& after);

#endif  // BRIVOLAN_TESTS_E2E_SYSTEMSNAPSHOT_H_
