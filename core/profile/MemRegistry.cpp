/*
 * Keeps registry keys and their named values in nested maps, indexed by folded names so lookups
 * ignore ASCII case and trailing backslashes of key paths. CreateKey must run before WriteString
 * on that key. Reads tell a missing key (exception) from a missing value (empty string).
 */
#include "core/profile/MemRegistry.h"

#include "core/base/CodePage.h"

namespace {
std::string Fold(const std::string& s) {
  std::string r = AsciiLowerCase(s);
  while (!r.empty() && r.back() == '\\') r.pop_back();
  return r;
}
}  // namespace

void TMemRegistry::CreateKey(const std::string& key) { keys_[Fold(key)]; }

void TMemRegistry::SetOtherValue(const std::string& key, const std::string& name) {
  // Creates the key if it is absent. ReadString later rejects this value as not a string.
  keys_[Fold(key)][AsciiLowerCase(name)] = TValue{false, std::string(4, '\0')};
}

bool TMemRegistry::KeyExists(const std::string& key) const { return keys_.count(Fold(key)) > 0; }

std::string TMemRegistry::ReadString(const std::string& key, const std::string& name) const {
  auto k = keys_.find(Fold(key));
  if (k == keys_.end()) throw ERegistryException("Failed to get data for '" + name + "'");
  auto v = k->second.find(AsciiLowerCase(name));
  if (v == k->second.end()) return {};
  if (!v->second.isString) throw ERegistryException("Invalid data type for '" + name + "'");
  return v->second.data;
}

void TMemRegistry::WriteString(const std::string& key, const std::string& name,
                               const std::string& data) {
  auto k = keys_.find(Fold(key));
  if (k == keys_.end()) throw ERegistryException("Failed to set data for '" + name + "'");
  k->second[AsciiLowerCase(name)] = TValue{true, data};
}

bool TMemRegistry::DeleteValue(const std::string& key, const std::string& name) {
  auto k = keys_.find(Fold(key));
  return k != keys_.end() && k->second.erase(AsciiLowerCase(name)) > 0;
}

bool TMemRegistry::HasValue(const std::string& key, const std::string& name) const {
  auto k = keys_.find(Fold(key));
  return k != keys_.end() && k->second.count(AsciiLowerCase(name)) > 0;
}
