/*
 * Drives TAgentLifetime with a fake tray world. It checks when the agent loads at start, and how a
 * shut-down requested before or while the tray is created is carried out. The world supplies three
 * callbacks: one creates the tray, one records termination, and one collects error texts.
 */
#include <gtest/gtest.h>

#include "core/tray/AgentLifetime.h"
#include "core/tray/TrayFakes.h"

using Log = std::vector<std::string>;

namespace {
struct TLifetimeWorld {
  TTrayWorld world;
  std::vector<std::string> errors;
  std::function<void()> beforeCreate;
  // The callbacks are, in order, the tray maker, the terminate request and the error reporter.
  // world, errors and beforeCreate are declared before lifetime, so they exist when it is built
  // and outlive it.
  TAgentLifetime lifetime{{[this]() -> std::shared_ptr<ITrayControl> {
                             // beforeCreate lets a test act just before the tray exists.
                             if (beforeCreate) beforeCreate();
                             world.tray = CreateTrayControl(world.Ports());
                             return world.tray;
                           },
                           [this] {
                             world.terminated = true;
                             world.log.push_back("terminate");
                           },
                           [this](std::exception_ptr e) {
                             try {
                               // Rethrowing is how the message is read out of the exception_ptr.
                               std::rethrow_exception(e);
                             } catch (const std::exception& x) {
                               errors.push_back(x.what());
                             }
                           }}};
};
}  // namespace

TEST(AgentLifetime, StartLoadsTheAgentUnlessHidden) {
  for (bool hidden : {false, true}) {
    TLifetimeWorld l;
    l.world.AddBrain("a.db");
    l.world.settings->currentAgentId = "a.db";
    l.lifetime.Start(hidden);
    EXPECT_EQ(l.world.tray->AgentLoaded(), !hidden);
  }
}

TEST(AgentLifetime, ShutdownBeforeTheTrayExistsIsCarriedOutWhenItDoes) {
  TLifetimeWorld l;
  l.world.AddBrain("a.db");
  l.world.settings->currentAgentId = "a.db";
  l.beforeCreate = [&] { l.lifetime.ShutdownRequested(); };
  l.lifetime.Start(false);
  EXPECT_TRUE(l.lifetime.ShutdownPending());
  EXPECT_TRUE(l.world.tray->IsShutDown());
  EXPECT_EQ(l.world.LiveAgents(), 0);
  // The early request terminates at once. Once the tray exists it is shown, then shut down and
  // terminated again, while the request stays pending.
  EXPECT_EQ(l.world.log, (Log{"terminate", "icon shown", "icon removed", "terminate"}));
}

TEST(AgentLifetime, ShutdownDuringTheStartUpWizardReachesTheTray) {
  TLifetimeWorld l;
  l.world.wizard = [&] {
    l.lifetime.ShutdownRequested();
    return std::optional<std::string>();
  };
  l.lifetime.Start(false);
  EXPECT_TRUE(l.world.tray->IsShutDown());
  // The tray already existed when the wizard asked, so no request is left pending.
  EXPECT_FALSE(l.lifetime.ShutdownPending());
  EXPECT_EQ(l.world.log.back(), "terminate");
}

TEST(AgentLifetime, FailedLoadAtStartIsReportedAndTheMenuStaysUsable) {
  TLifetimeWorld l;
  l.world.AddBrain("a.db");
  l.world.settings->currentAgentId = "a.db";
  l.world.onCreateAgent = [] { throw Exception("Stream read error"); };
  l.lifetime.Start(false);
  // The reported text adds the brain file and the agent's name to the load error.
  EXPECT_EQ(l.errors, (Log{"Stream read error\r\n\r\nBrain file: a.db\r\nAgent: Agent a.db"}));
  ASSERT_NE(l.world.tray->Menu(), nullptr);
  EXPECT_TRUE(l.world.tray->Menu()->FindCommand(cmShow)->Visible);
  EXPECT_FALSE(l.world.terminated);
  l.lifetime.ShutdownRequested();
  // Only the explicit request terminates.
  EXPECT_TRUE(l.world.terminated);
}
