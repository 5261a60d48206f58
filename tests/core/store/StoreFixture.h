#ifndef BRIVOLAN_TESTS_CORE_STORE_STOREFIXTURE_H_
#define BRIVOLAN_TESTS_CORE_STORE_STOREFIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "core/base/PortScope.h"
#include "core/files/PosixFileSystem.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/IDataStore.h"
#include "core/store/StorePorts.h"

// Settings that only know the current agent id.
class TFakeSettings : public ILauncherConfig {
public:
  std::string Id = "{00000000-0000-0000-0000-000000000000}";
  int Reads = 0;
  void SetAgentConfig(std::shared_ptr<IAgentConfig> config) override {
    config_ = std::move(config);
  }
  void SetLoadOnStartup(bool) override {}
  void SetCurrentAgentId(const std::string& id) override { Id = id; }
  void SetIsAgentMute(bool) override {}
  std::shared_ptr<IAgentConfig> GetAgentConfig() const override { return config_; }
  bool GetLoadOnStartup() override { return false; }
  std::string GetCurrentAgentId() override {
    ++Reads;
    return Id;
  }
  bool GetIsAgentMute() override { return false; }

private:
  std::shared_ptr<IAgentConfig> config_;
};

// Records the message boxes instead of showing them.
class TRecordedMessages : public IShowMessage {
public:
  std::vector<std::string> Shown;
  void ShowMessage(const std::string& text) override { Shown.push_back(text); }
};

// A data folder holding the delivered verb dictionary, the standard normalisation
// queue, and a process-wide factory on that folder for each test.
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The store's ports on the data folder (or another folder, with its delimiter).
  TStorePorts StorePorts(const std::string& folder = "") const;
  // A new, empty brain in the data folder.
  std::shared_ptr<IDataStore> NewBrain();
  std::string Path(const std::string& name) const { return dir.File(name); }
  static std::vector<std::string> Questions(const ISearchResult& r);
  static std::string ReadFile(const std::string& path);
  static void WriteFile(const std::string& path, const std::string& bytes);

  TempDir dir;
  std::string dataDir = dir.path().string() + "/";
  std::shared_ptr<IFileSystem> files = std::make_shared<TPosixFileSystem>();
  std::shared_ptr<TRecordedMessages> messages = std::make_shared<TRecordedMessages>();
  TPortScope ports;
};

#endif  // BRIVOLAN_TESTS_CORE_STORE_STOREFIXTURE_H_
