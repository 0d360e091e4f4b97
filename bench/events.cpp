// Raising one game event to 50 listeners (each a scene object's bound method) beside a bare loop over 50
// std::functions calling the same method. The bus adds its snapshot, the dead-owner check and the binding;
// the ratio must stay small (goal: <= 1.5), measured with the two in turns. The raise through the bus's
// getter, as most game code writes it, is shown too: the getter's lock comes on top.
#include <benchmark/benchmark.h>

#include <chrono>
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

void RaiseTo50Listeners(benchmark::State& state, bool throughGetter) {
  SilentSink sink;
  Debug::SetSink(&sink);
  {
    Engine engine;
    std::vector<Ref<Counter>> counters = MakeCounters();
    const Ref<EventBus> bus = EventBus::Instance();
    for (const Ref<Counter>& c : counters)
      bus->AddListener(GameEventId::ScoreAdded, GameEventCallback::Bind(c.Get(), &Counter::On));
    if (throughGetter) {
      for (auto _ : state) EventBus::Instance()->Raise(GameEventId::ScoreAdded);
    } else {
      for (auto _ : state) bus->Raise(GameEventId::ScoreAdded);
    }
    benchmark::DoNotOptimize(counters.front()->heard);
    if (counters.back()->heard == 0) state.SkipWithError("the listeners heard nothing");
  }
  Debug::SetSink(nullptr);
}

void BM_RaiseTo50Listeners(benchmark::State& state) { RaiseTo50Listeners(state, false); }
BENCHMARK(BM_RaiseTo50Listeners);

void BM_RaiseThroughTheGetterTo50Listeners(benchmark::State& state) { RaiseTo50Listeners(state, true); }
BENCHMARK(BM_RaiseThroughTheGetterTo50Listeners);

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

// Both in turns, a short batch each, so whatever else the machine does slows them alike: the ratio.
void BM_RaiseBesideBareLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kBatch = 200;
  SilentSink sink;
  Debug::SetSink(&sink);
  {
    Engine engine;
    std::vector<Ref<Counter>> counters = MakeCounters();
    const Ref<EventBus> bus = EventBus::Instance();
    std::vector<std::function<void(GameEvent&)>> functions;
    for (const Ref<Counter>& c : counters) {
      bus->AddListener(GameEventId::ScoreAdded, GameEventCallback::Bind(c.Get(), &Counter::On));
      functions.emplace_back([p = c.Get()](GameEvent& e) { p->On(e); });
    }
    Clock::duration raising{}, looping{};
    for (auto _ : state) {
      const auto start = Clock::now();
      for (int i = 0; i < kBatch; ++i) bus->Raise(GameEventId::ScoreAdded);
      const auto middle = Clock::now();
      for (int i = 0; i < kBatch; ++i) {
        GameEvent e(static_cast<int>(GameEventId::ScoreAdded));
        for (const auto& f : functions) f(e);
      }
      raising += middle - start;
      looping += Clock::now() - middle;
    }
    benchmark::DoNotOptimize(counters.front()->heard);
    const double calls = static_cast<double>(state.iterations()) * kBatch;
    state.counters["raise_ns"] = std::chrono::duration<double, std::nano>(raising).count() / calls;
    state.counters["bare_ns"] = std::chrono::duration<double, std::nano>(looping).count() / calls;
    state.counters["ratio"] = state.counters["raise_ns"] / state.counters["bare_ns"];
  }
  Debug::SetSink(nullptr);
}
BENCHMARK(BM_RaiseBesideBareLoop)->Apply(bench::MinOverRepetitions);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_RaiseBesideBareLoop/repeats:5", "", "event raise / bare loop, 50 listeners", 1.5}});
}
