#ifndef BRIVOLAN_TESTS_CORE_SETUP_FAKESETUPWINDOWS_H_
#define BRIVOLAN_TESTS_CORE_SETUP_FAKESETUPWINDOWS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Exception.h"
#include "core/setup/IAgentWindows.h"
#include "core/setup/ISetupWindowHost.h"

// What the setup and uninstall windows meet besides the installer's ports, for their
// flows natively and for the windows under Wine.

// An agent program that ends after a number of shut-down messages (never when negative).
class TFakeAgentProgram : public IAgentWindows {
public:
  TWindow FindRunningInstance() override { return running ? 42 : 0; }
  void PostShutdown(TWindow) override {
    ++posts;
    if (endsAfterPosts > 0 && posts >= endsAfterPosts) running = false;
  }
  uint32_t TickCount() override { return now; }
  void Sleep(uint32_t ms) override { now += ms; }
  bool running = false;
  int endsAfterPosts = -1;
  int posts = 0;
  uint32_t now = 0;
};

// Records every message box (with the answers it is given, then No) and started program.
class TFakeSetupHost : public ISetupWindowHost {
public:
  void ErrorBox(const std::string& t) override { shown.push_back("error: " + t); }
  bool ConfirmBox(const std::string& t) override {
    shown.push_back("confirm: " + t);
    bool a = !answers.empty() && answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return a;
  }
  void ShowMessage(const std::string& t) override { shown.push_back("message: " + t); }
  void InformationBox(const std::string& t, const std::string& caption) override {
    shown.push_back("info [" + caption + "]: " + t);
  }
  std::string UserProgramsFolder() override { return programs; }
  void StartProgram(const std::string& f) override {
    if (startFails) throw Exception("The system cannot find the file specified");
    started.push_back(f);
  }
  std::vector<std::string> shown, started;
  std::vector<bool> answers;
  std::string programs = "C:\\Users\\u\\AppData\\Local\\Programs";
  bool startFails = false;
};

#endif  // BRIVOLAN_TESTS_CORE_SETUP_FAKESETUPWINDOWS_H_
