#include "core/events/event_bus.h"

#include <algorithm>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& ClassWideResets() {
  static std::vector<std::pair<std::string, std::function<void()>>> resets;
  return resets;
}
}  // namespace

void EventBus::AddClassWideReset(const std::string& key, std::function<void()> reset) {
  for (auto& entry : ClassWideResets())
    if (entry.first == key) {
      entry.second = std::move(reset);
      return;
    }
  ClassWideResets().emplace_back(key, std::move(reset));
  engine::Engine::AddSceneLoadHook("EventBus.classWide." + key, [key] {
    for (auto& entry : ClassWideResets())
      if (entry.first == key) entry.second();
  });
}

void EventBus::ResetClassWideEvents() {
  for (auto& entry : ClassWideResets()) engine::GuardedCall(entry.second);
}

void EventBus::Awake() {
  listeners_.clear();
  pendingRemovals_.clear();
  hasPendingRemovals_ = false;
  tablesCreated_ = true;
  ResetClassWideEvents();
}

int EventBus::AddListener(GameEventId id, GameEventCallback callback) {
  if (!tablesCreated_) engine::ThrowNullReference();
  auto& list = listeners_[id];
  list.push_back(std::move(callback));
  return static_cast<int>(list.size()) - 1;
}

void EventBus::RemoveListener(GameEventId id, const GameEventCallback& callback) {
  if (listeners_.count(id)) QueueRemoval(id, callback);
}

void EventBus::QueueRemoval(GameEventId id, const GameEventCallback& callback) {
  pendingRemovals_.emplace_back(id, callback);
  hasPendingRemovals_ = true;
}

void EventBus::ApplyPendingRemovals() {
  std::vector<std::pair<GameEventId, GameEventCallback>> queue;
  queue.swap(pendingRemovals_);
  for (const auto& [id, callback] : queue) RemoveNow(id, callback);
  hasPendingRemovals_ = !pendingRemovals_.empty();
}

void EventBus::RemoveNow(GameEventId id, const GameEventCallback& callback) {
  auto it = listeners_.find(id);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  auto found = std::find(list.begin(), list.end(), callback);
  if (found != list.end()) list.erase(found);
}

void EventBus::Raise(int id) {
  GameEvent e(id);
  Dispatch(e);
}

void EventBus::Raise(int id, engine::Ptr<ParamTable> table) {
  GameEvent e(id, std::move(table));
  Dispatch(e);
}

void EventBus::Dispatch(GameEvent& event) {
  if (!tablesCreated_) engine::ThrowNullReference();
  if (hasPendingRemovals_) ApplyPendingRemovals();
  auto it = listeners_.find(static_cast<GameEventId>(event.code()));
  if (it == listeners_.end()) return;
  // The walk runs over a snapshot: a listener may add, remove or raise again (a nested dispatch completes
  // first) without disturbing it. Listeners whose owner is gone are skipped, then dropped.
  const std::vector<GameEventCallback> snapshot = it->second;
  bool sawDead = false;
  for (const GameEventCallback& callback : snapshot) {
    if (!callback.Alive()) {
      sawDead = true;
      continue;
    }
    callback(event);
  }
  if (sawDead) {
    auto live = listeners_.find(static_cast<GameEventId>(event.code()));
    if (live != listeners_.end())
      std::erase_if(live->second, [](const GameEventCallback& c) { return !c.Alive(); });
  }
}

void EventBus::LogCreated() { engine::Debug::Log("[EventBus] created"); }

int EventBus::ListenerCount(GameEventId id) const {
  auto it = listeners_.find(id);
  if (it == listeners_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const GameEventCallback& c) { return c.Alive(); }));
}

bool EventBus::HasList(GameEventId id) const { return listeners_.count(id) != 0; }
