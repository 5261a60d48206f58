#ifndef BRIVOLAN_TESTS_CORE_AUTHORING_AUTHORINGFAKES_H_
#define BRIVOLAN_TESTS_CORE_AUTHORING_AUTHORINGFAKES_H_

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/authoring/AuthoringPorts.h"
#include "core/base/CodePage.h"
#include "core/character/IAnimatedCharacter.h"
#include "core/profile/AnimationSet.h"

// Message boxes and dialogs answered from queues; every box is logged.
class TScriptedDialogs : public IAuthoringDialogs {
public:
  std::vector<std::string> Log;  // "error: ...", "info: ...", "confirm: ..."
  std::deque<bool> ConfirmAnswers;
  // Each an answer of the open-file dialog: the chosen path, or empty for Cancel.
  std::deque<std::string> OpenAnswers;
  std::vector<TOpenFileRequest> OpenRequests;
  struct TEngineAnswer {
    bool Ok;
    std::string Name, URL;
  };
  std::deque<TEngineAnswer> EngineAnswers;
  std::vector<std::string> EditorCalls;  // caption | name | url as handed in

  void Error(const std::string& text) override { Log.push_back("error: " + text); }
  void Information(const std::string& text) override { Log.push_back("info: " + text); }
  bool Confirm(const std::string& text) override {
    Log.push_back("confirm: " + text);
    bool yes = !ConfirmAnswers.empty() && ConfirmAnswers.front();
    if (!ConfirmAnswers.empty()) ConfirmAnswers.pop_front();
    return yes;
  }
  bool OpenFile(TOpenFileRequest& request) override {
    OpenRequests.push_back(request);
    std::string answer = OpenAnswers.empty() ? "" : OpenAnswers.front();
    if (!OpenAnswers.empty()) OpenAnswers.pop_front();
    if (answer.empty()) return false;
    request.FileName = answer;
    return true;
  }
  bool EditSearchEngine(const std::string& caption, std::string& name, std::string& url) override {
    EditorCalls.push_back(caption + "|" + name + "|" + url);
    if (EngineAnswers.empty()) return false;
    TEngineAnswer a = EngineAnswers.front();
    EngineAnswers.pop_front();
    if (!a.Ok) return false;
    name = a.Name;
    url = a.URL;
    return true;
  }
};

// The character on screen: each file it can load has its animation names. A change of
// character may run OnChange, standing for what the driver does on a load.
class TFakeCharacter : public IAnimatedCharacter {
public:
  std::map<std::string, std::vector<std::string>> Files;
  std::vector<std::string> Log;
  std::function<void(const std::string&)> OnChange;

  explicit TFakeCharacter(std::vector<std::string> names)
      : set_(std::make_shared<TAnimationSet>(std::move(names))) {}
  void Speak(const std::string& text) override { Log.push_back("speak " + text); }
  void PlayState(TAgentState, const std::string&) override {}
  void Play(const std::string& animation, const std::string& text) override {
    Log.push_back("play " + animation + "|" + text);
  }
  void ChangeCharacter(const std::string& fileName) override {
    Log.push_back("change " + fileName);
    auto it = Files.find(fileName);
    set_->Load(it == Files.end() ? std::vector<std::string>{} : it->second);
    if (OnChange) OnChange(fileName);
  }
  std::shared_ptr<IAnimationSet> GetAnimations() override { return set_; }

private:
  std::shared_ptr<TAnimationSet> set_;
};

#endif  // BRIVOLAN_TESTS_CORE_AUTHORING_AUTHORINGFAKES_H_
