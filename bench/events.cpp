// Raising one game event to 50 listeners, as the game does (through the bus's instance, each listener a
// scene object's bound method), beside a bare loop over 50 std::functions calling the same method. The bus
// adds its snapshot, the dead-owner check and the binding; the ratio must stay small (goal: <= 1.5).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "ratio_main.h"

using namespace engine;

namespace {

constexpr int kListeners = 50;

class Counter : public MonoBehaviour {
  ENGINE_OBJECT(Counter, MonoBehaviour)

 public:
  long heard = 0;
  void On(GameEvent& e) { heard += e.code(); }
};

class SilentSink : public LogSink {
 public:
  void Write(LogLevel, std::string_view) override {}
};

std::vector<Ref<Counter>> MakeCounters() {
  std::vector<Ref<Counter>> counters;
  for (int i = 0; i < kListeners; ++i) counters.push_back(GameObject::Create("c")->AddComponent<Counter>());
  return counters;
}

void BM_RaiseTo50Listeners(benchmark::State& state) {
  SilentSink sink;
  Debug::SetSink(&sink);
  {
    Engine engine;
    std::vector<Ref<Counter>> counters = MakeCounters();
    for (const Ref<Counter>& c : counters)
      EventBus::Instance()->AddListener(GameEventId::ScoreAdded, GameEventCallback::Bind(c.Get(), &Counter::On));
    for (auto _ : state) EventBus::Instance()->Raise(GameEventId::ScoreAdded);
    benchmark::DoNotOptimize(counters.front()->heard);
    if (counters.back()->heard == 0) state.SkipWithError("the listeners heard nothing");
  }
  Debug::SetSink(nullptr);
}
BENCHMARK(BM_RaiseTo50Listeners);

void BM_Bare50Functions(benchmark::State& state) {
  Engine engine;
  std::vector<Ref<Counter>> counters = MakeCounters();
  std::vector<std::function<void(GameEvent&)>> functions;
  for (const Ref<Counter>& c : counters) functions.emplace_back([p = c.Get()](GameEvent& e) { p->On(e); });
  for (auto _ : state) {
    GameEvent e(static_cast<int>(GameEventId::ScoreAdded));
    for (const auto& f : functions) f(e);
  }
  benchmark::DoNotOptimize(counters.front()->heard);
}
BENCHMARK(BM_Bare50Functions);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_RaiseTo50Listeners", "BM_Bare50Functions", "event raise / bare loop, 50 listeners", 1.5}});
}
