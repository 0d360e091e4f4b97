/*
 * Runs one ad video at a time through a replaceable provider kept in a per-engine subsystem. Show
 * marks the module busy and starts the video; the provider's close report clears the mark and
 * posts the caller's callback to the main thread queue.
 */
#include "engine/services/advertisement.h"

#include "engine/loop/engine.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/scripted_ad_provider.h"

namespace engine {
namespace {

struct AdModule : EngineSubsystem {
  std::unique_ptr<AdProvider> provider = std::make_unique<ScriptedAdProvider>();
  bool showing = false;
  // Grows with every provider, so a close reported by a replaced one is ignored.
  int generation = 0;

  void OnPhase(FramePhase phase) override {
    // The check limits the provider to one phase of the frame; without it time would be counted
    // again in other phases.
    if (phase == FramePhase::MainThreadQueue) provider->Tick(Engine::Current().clock().unscaledDeltaTime);
  }
};

AdModule& Module() { return Engine::Current().Subsystem<AdModule>(); }

}  // namespace

bool Advertisement::HasEngine() { return Engine::HasCurrent(); }

bool Advertisement::IsReady(const std::string& placement) {
  if (!HasEngine()) return false;
  AdModule& m = Module();
  return !m.showing && m.provider->IsReady(placement);
}

bool Advertisement::IsShowing() { return HasEngine() && Module().showing; }

bool Advertisement::Show(const std::string& placement, ShowOptions options) {
  if (!IsReady(placement)) return false;
  AdModule& m = Module();
  // Set before the provider is called, since it may report the close inside Show; set afterwards,
  // the flag would stay true.
  m.showing = true;
  const int generation = m.generation;
  // Touched only from the main thread's frame; the queue takes the result to the next frame.
  auto callback = std::make_shared<std::function<void(ShowResult)>>(std::move(options.resultCallback));
  m.provider->Show(placement, [generation, callback](ShowResult result) {
    if (!Engine::HasCurrent()) return;
    AdModule& module = Module();
    // A video started at generation 0 and closed after SetProvider sees 1 and is dropped. A
    // repeated close finds showing already false.
    if (module.generation != generation || !module.showing) return;
    module.showing = false;
    MainThreadQueue::Current().Post([callback, result] {
      if (*callback) (*callback)(result);
    });
  });
  return true;
}

void Advertisement::SetProvider(std::unique_ptr<AdProvider> provider) {
  AdModule& m = Module();
  // Null brings back the scripted provider, so provider is never left empty.
  m.provider = provider ? std::move(provider) : std::make_unique<ScriptedAdProvider>();
  m.showing = false;
  ++m.generation;
}

AdProvider& Advertisement::Provider() { return *Module().provider; }

}  // namespace engine
