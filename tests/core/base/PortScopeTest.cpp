// Ports replaced for a scope come back as they were, in the reverse order of their
// installation, whatever was installed before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/PortScope.h"
#include "core/profile/ILauncherConfig.h"
#include "core/profile/IRegistry.h"
#include "core/profile/LauncherConfig.h"
#include "core/profile/MemRegistry.h"

namespace {

class TShoutingCodePage : public TCodePage1252 {
public:
  explicit TShoutingCodePage(std::string tag) : tag_(std::move(tag)) {}
  std::string LowerCase(std::string_view s) const override { return tag_ + std::string(s); }

private:
  std::string tag_;
};

}  // namespace

TEST(PortScope, OverridesRestoreThePreviousPortNotTheDefault) {
  TPortOverride outer(&SetCodePage, std::make_shared<TShoutingCodePage>("outer:"));
  {
    TPortOverride inner(&SetCodePage, std::make_shared<TShoutingCodePage>("inner:"));
    EXPECT_EQ(AnsiLowerCase("X"), "inner:X");
  }
  EXPECT_EQ(AnsiLowerCase("X"), "outer:X");
}

TEST(PortScope, UndoesInTheReverseOrderOfInstallation) {
  std::vector<std::string> log;
  {
    TPortScope scope;
    scope.Install(&SetCodePage, std::make_shared<TShoutingCodePage>("first:"));
    scope.Defer([&] { log.push_back("first undone, code page " + AnsiLowerCase("X")); });
    scope.Install(&SetCodePage, std::make_shared<TShoutingCodePage>("second:"));
    scope.Defer([&] { log.push_back("second undone, code page " + AnsiLowerCase("X")); });
    EXPECT_EQ(AnsiLowerCase("X"), "second:X");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"second undone, code page second:X",
                                           "first undone, code page first:X"}));
  EXPECT_EQ(AnsiLowerCase("X"), "x");
}

TEST(PortScope, NewSettingsPortsAreUsedByTheNextSettingsObject) {
  auto registry = std::make_shared<TMemRegistry>();
  registry->CreateKey(kRunKey);
  std::shared_ptr<ILauncherConfig> before = GetLauncherConfig();
  {
    TPortOverride ports(&SetLauncherConfigPorts, TLauncherConfigPorts{nullptr, registry});
    // Built afresh over the new registry, not the one made with the old ports.
    EXPECT_NE(GetLauncherConfig(), before);
    GetLauncherConfig()->SetLoadOnStartup(true);
    EXPECT_FALSE(registry->ReadString(kRunKey, kRunValueName).empty());
  }
  // The previous ports again: their registry never saw the value.
  EXPECT_FALSE(GetLauncherConfig()->GetLoadOnStartup());
}
