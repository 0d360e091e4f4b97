#pragma once
// Where the platform's services hand their completions to the game: a callback posted now runs in the
// main-thread phase of a later frame, never inside the call that posted it. Per engine, so every test
// starts with an empty queue.
#include <functional>
#include <vector>

#include "engine/loop/engine.h"

namespace engine {

class MainThreadQueue : public EngineSubsystem {
 public:
  // The running engine's queue; throws InvalidOperationException without one.
  static MainThreadQueue& Current();

  // Runs `fn` in the main-thread phase `frames` frames after the current one (at least the next).
  void Post(std::function<void()> fn, int frames = 1);
  std::size_t Pending() const { return items_.size(); }

  void OnPhase(FramePhase phase) override;

 private:
  struct Item {
    int dueFrame = 0;
    std::function<void()> fn;
  };
  std::vector<Item> items_;
};

}  // namespace engine
