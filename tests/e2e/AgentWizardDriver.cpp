#include "e2e/AgentWizardDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr DWORD kWait = 30000;
// Making the brain is the slow step, more so on a loaded machine.
constexpr DWORD kCreate = 60000;

std::vector<HWND> Edits(HWND form) {
  std::vector<HWND> out;
  for (HWND w = ::FindWindowExA(form, nullptr, "Edit", nullptr); w;
       w = ::FindWindowExA(form, w, "Edit", nullptr))
    out.push_back(w);
  return out;
}
}  // namespace

void CreateAgentInWizard(const TAgentProcess& agent, const std::string& name) {
  HWND wizard = agent.WaitWindow(kWizardClass, kWait, kWizardCaption);
  ASSERT_NE(wizard, nullptr) << "no wizard";
  // The window is found as it is made, before its loop runs: a start-up slower than the
  // system's hung-window time once made the texts sent then vanish.
  ASSERT_TRUE(WaitFor([&] { return FindChild(wizard, "Button", "Cancel") != nullptr; }, kWait));
  ASSERT_TRUE(WaitResponsive(wizard, kWait)) << "the wizard takes no messages";
  std::vector<HWND> edits = Edits(wizard);
  ASSERT_GE(edits.size(), 5u);
  ASSERT_TRUE(SetControlText(edits[0], "Ann Owner", kWait));
  ASSERT_TRUE(SetControlText(edits[4], name, kWait));  // the agent's name, on the second page
  ClickButton(wizard, "&Next >");
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(edits[4]) != FALSE; }, kWait))
      << "no agent page; " << DescribeWindows(agent);
  ClickButton(wizard, "&Next >");
  ASSERT_TRUE(WaitFor([&] { return FindChild(wizard, "Button", "Create") != nullptr; }, kWait))
      << "no engine page; " << DescribeWindows(agent);
  ClickButton(wizard, "Create");
  HWND created = WaitBox(agent, "New agent successfully created.", kCreate);
  if (!created) Screenshot("e2e_wizard_not_created");
  ASSERT_NE(created, nullptr) << "no confirmation of the new agent; " << DescribeWindows(agent);
  ClickButton(created, "OK");
  if (!WaitFor([&] { return !::IsWindow(wizard); }, kWait)) {
    Screenshot("e2e_wizard_stayed_open");
    FAIL() << "the wizard stayed open";
  }
}
