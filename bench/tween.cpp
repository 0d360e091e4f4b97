// One tween phase with 2,000 running tweens (moves, scales and value tweens, ping-pong forever so they
// keep running), and the cost of starting and cancelling them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/engine.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

constexpr int kTweens = 2000;

// Every third tween of each kind; each on its own object, as the game's tweens mostly are.
void StartMixed(std::vector<Ref<GameObject>>& objects, float& sink) {
  for (int i = 0; i < kTweens; ++i) {
    Ref<GameObject> go = objects[static_cast<std::size_t>(i)];
    const float time = 0.5f + 0.001f * static_cast<float>(i % 500);
    tween::Handle h;
    switch (i % 3) {
      case 0: h = tween::Move(go, {1, 2, 3}, time); break;
      case 1: h = tween::Scale(go, {2, 2, 2}, time); break;
      default: h = tween::Value(go, 0.0f, 1.0f, time, [&sink](float v) { sink += v; }); break;
    }
    h.SetEase(1 + i % 31).SetLoopPingPong(-1);
  }
}

std::vector<Ref<GameObject>> MakeObjects() {
  std::vector<Ref<GameObject>> objects;
  for (int i = 0; i < kTweens; ++i) objects.push_back(GameObject::Create("t"));
  return objects;
}

void BM_FrameWith2000Tweens(benchmark::State& state) {
  Engine engine;
  auto objects = MakeObjects();
  float sink = 0;
  StartMixed(objects, sink);
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  benchmark::DoNotOptimize(sink);
  state.counters["running"] = tween::RunningCount();
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWith2000Tweens);

// The same frame without tweens, to read the phase's own share off the difference.
void BM_FrameWith2000IdleObjects(benchmark::State& state) {
  Engine engine;
  auto objects = MakeObjects();
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith2000IdleObjects);

void BM_Start2000TweensThenCancelAll(benchmark::State& state) {
  Engine engine;
  auto objects = MakeObjects();
  float sink = 0;
  for (auto _ : state) {
    StartMixed(objects, sink);
    tween::CancelAll();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Start2000TweensThenCancelAll);

}  // namespace
