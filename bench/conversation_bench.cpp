// Costs of the conversation's own work per click: the tag test of a taught answer (up to
// the answer box's 400 KB), the query encoding of a web search, and one transition of
// the machine through its posted-event window.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/conversation/Actions.h"
#include "core/conversation/AnswerTags.h"
#include "core/conversation/BaseState.h"
#include "core/conversation/IStateWindow.h"
#include "core/conversation/MachineRules.h"
#include "core/conversation/StateMachine.h"

namespace {

std::string TaggedAnswer(size_t size) {
  const std::string piece =
      "Some <b>bold</b> text, a <font color=red>font</font> and <br>a break. ";
  std::string s;
  while (s.size() < size) s += piece;
  return s;
}

void BM_CheckAnswerTags(benchmark::State& state) {
  const std::string answer = TaggedAnswer(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CheckAnswerTags(answer));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_CheckAnswerTags)->Arg(1 << 10)->Arg(64 << 10)->Arg(400 << 10);

void BM_UrlEncode(benchmark::State& state) {
  const std::string question = "what is the capital of the country with the longest river? 1+1";
  for (auto _ : state) benchmark::DoNotOptimize(TStartWSEAct::UrlEncode(question, false));
}
BENCHMARK(BM_UrlEncode);

class TIdleState : public TBaseState {
public:
  TIdleState(TStateClass cls, std::shared_ptr<IStateContext> c)
      : TBaseState(std::move(c), nullptr), cls_(cls) {}
  TStateClass ClassType() const override { return cls_; }

protected:
  void Execute() override {}

private:
  TStateClass cls_;
};

// Ask balloon and list balloon paging back and forth: post, deliver, look up, construct.
void BM_TransitionThroughThePostedWindow(benchmark::State& state) {
  auto rules = std::make_shared<TMachineRules>(
      [](TStateClass cls, const std::shared_ptr<IStateContext>& c) -> std::shared_ptr<IState> {
        return std::make_shared<TIdleState>(
            cls == TStateClass::AskQuestionDlg ? TStateClass::AnswerListDlg : cls, c);
      });
  TStateMachine machine(rules, TPrintPorts{});
  machine.Start({0, 0, 10, 10}, evStart);
  ProcessPostedMessages();
  auto context = machine.GetContext();
  for (auto _ : state) {
    context->FireEvent(evListNext);
    ProcessPostedMessages();
  }
}
BENCHMARK(BM_TransitionThroughThePostedWindow);

}  // namespace

BENCHMARK_MAIN();
