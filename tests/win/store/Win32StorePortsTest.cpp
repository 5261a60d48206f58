/*
 * Checks the Windows store ports. The GUID source must give 100 distinct strings in braced
 * registry form. A data store factory built on the Win32 file system and a launcher config must
 * create an agent file, report it as the current store and delete it again, all inside a data
 * folder whose path holds letters outside the code page.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/TempDir.h"
#include "core/base/Folders.h"
#include "core/base/Guid.h"
#include "core/base/Utils.h"
#include "core/profile/LauncherConfig.h"
#include "core/store/DataStoreFactory.h"
#include "core/store/IDataStore.h"
#include "tests/winsupport/WinTestUtils.h"
#include "win/base/WidePaths.h"
#include "win/base/WideText.h"
#include "win/base/WinUtils.h"
#include "win/files/Win32FileSystem.h"
#include "win/profile/Win32IniFile.h"
#include "win/profile/Win32Registry.h"
#include "win/store/Win32StorePorts.h"

TEST(Win32GuidSource, GivesDistinctRegistryFormGuids) {
  TWin32GuidSource source;
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string s = GUIDToString(source.NewGuid());
    // 38 is the braced registry form: 32 hex digits, four dashes and the two braces.
    ASSERT_EQ(s.size(), 38u);
    EXPECT_EQ(s.front(), '{');
    EXPECT_EQ(s.back(), '}');
    // insert reports false for a string already in the set, so any repeat among the 100 fails and
    // prints the repeated string.
    EXPECT_TRUE(seen.insert(s).second) << s;
  }
}

// The agent's brains live in its data folder, which may have any letters: made, opened
// and deleted through the file port.
TEST(Win32Store, BrainsInADataFolderOfAnyLettersAreMadeOpenedAndDeleted) {
  TempDir tmp;
  // The trailing backslash lets later paths be built by plain concatenation, as in app + "data".
  const std::string app = MakeUnicodeFolder(tmp.path().string()) + "\\";
  ::CreateDirectoryW(Utf8ToWide(app + "data").c_str(), nullptr);
  // The dictionary comes from the distribution tree two folders above the test binary; FALSE lets
  // CopyFileW overwrite an existing target.
  ASSERT_TRUE(::CopyFileW(Utf8ToWide(GetAppDir() + "..\\..\\dist\\data\\agent.dic").c_str(),
                          Utf8ToWide(app + "data\\agent.dic").c_str(), FALSE));
  const TFolders folders = ProgramFolders(app + "Agent.exe");
  {
    // The inner scope destroys config and factory before tmp, so nothing of theirs outlives the
    // temporary folder.
    auto config = std::make_shared<TLauncherConfig>(
        &TWin32IniFile::Create, std::make_shared<TWin32Registry>(), folders.AppDir);
    TDataStoreFactory factory(TStorePorts{std::make_shared<TWin32FileSystem>(), folders.DataDir},
                              [config]() -> std::shared_ptr<ILauncherConfig> { return config; });
    // The new store's file name is the agent id that the config records and the factory later
    // looks up.
    const std::string id = factory.CreateStore()->GetFileName();
    ASSERT_FALSE(id.empty());
    config->SetCurrentAgentId(id);
    EXPECT_TRUE(IsExistingFile(app + "agent.ini"));
    EXPECT_TRUE(IsExistingFile(app + "data\\" + id));
    EXPECT_EQ(factory.GetCurrentStore()->GetFileName(), id);
    EXPECT_TRUE(factory.DeleteCurrentStore());
    EXPECT_FALSE(IsExistingFile(app + "data\\" + id));
  }
}
