#ifndef BRIVOLAN_TESTS_CORE_CONVERSATION_FAKESTATES_H_
#define BRIVOLAN_TESTS_CORE_CONVERSATION_FAKESTATES_H_

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/conversation/BaseState.h"
#include "core/conversation/MachineRules.h"

// A state of any class that does what the test tells it when it runs.
class TFakeState : public TBaseState {
public:
  TFakeState(TStateClass cls, std::shared_ptr<IStateContext> context,
             std::function<void(TFakeState&)> onRun)
      : TBaseState(std::move(context), nullptr), cls_(cls), onRun_(std::move(onRun)) {}
  TStateClass ClassType() const override { return cls_; }

protected:
  void Execute() override {
    if (onRun_) onRun_(*this);
  }

private:
  TStateClass cls_;
  std::function<void(TFakeState&)> onRun_;
};

// Makes fake states and remembers which classes were made and run.
struct TFakeStateFactory {
  std::map<TStateClass, std::function<void(TFakeState&)>> OnRun;
  std::vector<std::string> Made;
  std::vector<std::string> Ran;

  TStateFactory Factory() {
    return [this](TStateClass cls, const std::shared_ptr<IStateContext>& context) {
      Made.push_back(StateClassName(cls));
      auto hook = OnRun.count(cls) ? OnRun[cls] : nullptr;
      return std::make_shared<TFakeState>(cls, context, [this, hook](TFakeState& s) {
        Ran.push_back(s.ClassName());
        if (hook) hook(s);
      });
    };
  }
};

#endif  // BRIVOLAN_TESTS_CORE_CONVERSATION_FAKESTATES_H_
