#include "core/conversation/IShell.h"

#include <utility>

namespace {

class TNoShell : public IShell {
public:
  intptr_t Execute(const std::string&, const std::string&, const std::string&, const std::string&,
                   int) override {
    return 0;
  }
};

std::shared_ptr<IShell>& Current() {
  static std::shared_ptr<IShell> shell = std::make_shared<TNoShell>();
  return shell;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<IShell> GetShell() { return Current(); }

std::shared_ptr<IShell> SetShell(std::shared_ptr<IShell> shell) {
  return std::exchange(Current(), shell ? std::move(shell) : std::make_shared<TNoShell>());
}

bool IsWebAddress(const std::string& address) {
  for (const char* scheme : {"http://", "https://", "ftp://"}) {
    if (StartsWithNoCase(address, scheme) &&
        address.size() > std::char_traits<char>::length(scheme))
      return true;
  }
  return false;
}
