/*
 * Keeps the actions in a subsystem of the current engine and runs them, in the order queued, when
 * the InputEvents phase comes.
 */
#include "app/input_phase.h"

#include <vector>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"

namespace app {
namespace {

class InputPhaseQueue final : public engine::EngineSubsystem {
 public:
  void Queue(std::function<void()> action) { pending_.push_back(std::move(action)); }
  void OnPhase(engine::FramePhase phase) override {
    if (phase != engine::FramePhase::InputEvents || pending_.empty()) return;
    // Swapped out first, so an action that queues another does not disturb this loop; the new one
    // waits for the next input phase.
    std::vector<std::function<void()>> due;
    due.swap(pending_);
    for (const auto& action : due) engine::GuardedCall(action);
  }

 private:
  std::vector<std::function<void()>> pending_;
};

}  // namespace

void RunInInputPhase(std::function<void()> action) {
  engine::Engine::Current().Subsystem<InputPhaseQueue>().Queue(std::move(action));
}

}  // namespace app
