#include "engine/services/main_thread_queue.h"

#include <algorithm>

#include "engine/clr/log.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Current() { return Engine::Current().Subsystem<MainThreadQueue>(); }

void MainThreadQueue::Post(std::function<void()> fn, int frames) {
  items_.push_back({Engine::Current().clock().frameCount + std::max(frames, 1), std::move(fn)});
}

void MainThreadQueue::OnPhase(FramePhase phase) {
  if (phase != FramePhase::MainThreadQueue || items_.empty()) return;
  const int frame = Engine::Current().clock().frameCount;
  // Taken out first: a callback that posts again waits for a later frame.
  std::vector<Item> due;
  auto split = std::stable_partition(items_.begin(), items_.end(), [&](const Item& i) { return i.dueFrame > frame; });
  std::move(split, items_.end(), std::back_inserter(due));
  items_.erase(split, items_.end());
  for (Item& item : due) GuardedCall(item.fn);
}

}  // namespace engine
