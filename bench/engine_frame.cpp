// One engine frame with 1,000 live components, and a call phase over 10,000 pending named calls.
#include <benchmark/benchmark.h>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {

class Spinner : public MonoBehaviour {
  ENGINE_OBJECT(Spinner, MonoBehaviour)
  float angle = 0;
  int calls = 0;
  void Update() override {
    // Scaled by frame time: a 1/60 s frame adds 1.5 degrees. The sum is never wrapped at 360.
    angle += 90.0f * Time::deltaTime();
    transform()->set_localEulerAngles({0, angle, 0});
  }
  void Ping() { ++calls; }
  // Ties the string "Ping" to the method, which the benchmarks below schedule by that name.
  static void Describe(TypeBuilder<Spinner>& t) { t.Method("Ping", &Spinner::Ping); }
};

void BM_FrameWith1000Components(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) GameObject::Create("s")->AddComponent<Spinner>();
  // Runs untimed, so what the first frame after creation costs stays out of the measurement.
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Components);

// 10,000 calls pending over 100 components; each frame 1% fall due and are re-armed.
void BM_FrameWith10000PendingCalls(benchmark::State& state) {
  Engine engine;
  std::vector<Ref<Spinner>> spinners;
  for (int i = 0; i < 100; ++i) spinners.push_back(GameObject::Create("s")->AddComponent<Spinner>());
  // Component k gets 100 repeats with the same delay, 0.01 * k s; those of component 37 all start
  // at 0.37 s.
  for (int i = 0; i < 10000; ++i) spinners[static_cast<std::size_t>(i % 100)]->InvokeRepeating("Ping", 0.01f * (i % 100), 1.0f);
  engine.Frame(1.0 / 60.0);
  // The step matches the 0.01 s spacing, so about one component's 100 calls fall due per frame;
  // 1/60 s would bring about 167.
  for (auto _ : state) engine.Frame(1.0 / 100.0);
  state.counters["pending"] = static_cast<double>(engine.invokes().PendingCount());
}
BENCHMARK(BM_FrameWith10000PendingCalls);

void BM_Schedule10000Calls(benchmark::State& state) {
  Engine engine;
  auto s = GameObject::Create("s")->AddComponent<Spinner>();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) s->Invoke("Ping", 0.001f * i);
    // No frame runs here, so nothing fires; cancelling off the clock lets each iteration schedule
    // from empty.
    state.PauseTiming();
    s->CancelInvoke();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Schedule10000Calls);

}  // namespace
