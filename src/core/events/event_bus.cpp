/*
 * Stores listeners per event id and calls them when an event is raised. Awake must come first:
 * until then AddListener and Dispatch throw a null reference. Raise builds an event on the stack
 * and Dispatch walks the id's list, after applying the removals queued since the last one. Lists
 * are shared pointers copied on write, so changes made during a walk go to a new list. Class-wide
 * resets live outside the bus object, in a list shared by the whole process.
 */
#include "core/events/event_bus.h"

#include <algorithm>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"

namespace {
// A local static is built on first use, so a reset can be added even during static initialisation.
std::vector<std::pair<std::string, std::function<void()>>>& ClassWideResets() {
  static std::vector<std::pair<std::string, std::function<void()>>> resets;
  return resets;
}
}  // namespace

// A known key gets its function replaced and no second scene-load hook.
void EventBus::AddClassWideReset(const std::string& key, std::function<void()> reset) {
  for (auto& entry : ClassWideResets())
    if (entry.first == key) {
      entry.second = std::move(reset);
      return;
    }
  ClassWideResets().emplace_back(key, std::move(reset));
  // The hook captures the key and looks the function up when it runs, so a later replacement takes
  // effect.
  engine::Engine::AddSceneLoadHook("EventBus.classWide." + key, [key] {
    for (auto& entry : ClassWideResets())
      if (entry.first == key) entry.second();
  });
}

void EventBus::ResetClassWideEvents() {
  for (auto& entry : ClassWideResets()) engine::GuardedCall(entry.second);
}

void EventBus::Awake() {
  table_ = {};
  otherIds_.clear();
  pendingRemovals_.clear();
  hasPendingRemovals_ = false;
  tablesCreated_ = true;
  ResetClassWideEvents();
}

// Ids 0 to 63 are looked up in the table, while 64 or -1 goes to the map. Looking up creates
// nothing.
const std::shared_ptr<EventBus::Listeners>* EventBus::Find(GameEventId id) const {
  const int index = static_cast<int>(id);
  if (index >= 0 && index < kTableIds) {
    const std::shared_ptr<Listeners>& list = table_[static_cast<std::size_t>(index)];
    return list ? &list : nullptr;
  }
  auto it = otherIds_.find(id);
  return it == otherIds_.end() ? nullptr : &it->second;
}

// Unlike Find, this adds an empty map entry for an unknown id; Writable fills it at once.
std::shared_ptr<EventBus::Listeners>& EventBus::Slot(GameEventId id) {
  const int index = static_cast<int>(id);
  if (index >= 0 && index < kTableIds) return table_[static_cast<std::size_t>(index)];
  return otherIds_[id];
}

EventBus::Listeners& EventBus::Writable(GameEventId id) {
  std::shared_ptr<Listeners>& list = Slot(id);
  // A count above one means a dispatch holds this list as its snapshot. The copy replaces it in
  // the slot and the walk keeps the old one.
  if (!list) list = std::make_shared<Listeners>();
  else if (list.use_count() > 1) list = std::make_shared<Listeners>(*list);
  return *list;
}

int EventBus::AddListener(GameEventId id, GameEventCallback callback) {
  if (!tablesCreated_) engine::ThrowNullReference();
  Listeners& list = Writable(id);
  list.push_back(std::move(callback));
  // The new listener's position, which shifts once an earlier one is erased.
  return static_cast<int>(list.size()) - 1;
}

void EventBus::RemoveListener(GameEventId id, const GameEventCallback& callback) {
  if (Find(id)) QueueRemoval(id, callback);
}

void EventBus::QueueRemoval(GameEventId id, const GameEventCallback& callback) {
  pendingRemovals_.emplace_back(id, callback);
  hasPendingRemovals_ = true;
}

void EventBus::ApplyPendingRemovals() {
  std::vector<std::pair<GameEventId, GameEventCallback>> queue;
  // Swapping first lets a removal queued meanwhile land in a fresh vector instead of disturbing
  // the loop.
  queue.swap(pendingRemovals_);
  for (const auto& [id, callback] : queue) RemoveNow(id, callback);
  hasPendingRemovals_ = !pendingRemovals_.empty();
}

void EventBus::RemoveNow(GameEventId id, const GameEventCallback& callback) {
  const std::shared_ptr<Listeners>* found = Find(id);
  if (!found) return;
  const Listeners& current = **found;
  // Searching before Writable avoids copying a list that has no match.
  if (std::find(current.begin(), current.end(), callback) == current.end()) return;
  Listeners& list = Writable(id);
  // Writable may have swapped in a copy, so the position is searched again. One match goes per
  // call: a listener added twice needs two removals.
  list.erase(std::find(list.begin(), list.end(), callback));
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
  // Applies removals for every id, not just this event's. A listener removed during a walk is
  // still called by that walk if its turn is yet to come.
  if (hasPendingRemovals_) ApplyPendingRemovals();
  const auto id = static_cast<GameEventId>(event.code());
  const std::shared_ptr<Listeners>* found = Find(id);
  if (!found) return;
  // The walk runs over a snapshot: a listener may add, remove or raise again (a nested dispatch completes
  // first) without disturbing it. Listeners whose owner is gone are skipped, then dropped.
  bool sawDead = false;
  {
    // The inner block releases the snapshot before the clean-up below, which can then usually edit
    // the list without a copy.
    const std::shared_ptr<const Listeners> snapshot = *found;
    for (const GameEventCallback& callback : *snapshot) {
      // A listener's error is logged where it happened and never keeps the later listeners, or the
      // raiser's own next steps (a save after a coin change), from running.
      bool alive = true;
      // If the listener throws, alive stays true, so an error does not count as a dead owner.
      engine::GuardedCall([&] { alive = callback.TryInvoke(event); });
      if (!alive) sawDead = true;
    }
  }
  if (sawDead) {
    // Looked up anew because a listener may have changed the lists, leaving the earlier pointer
    // out of date.
    if (Find(id)) std::erase_if(Writable(id), [](const GameEventCallback& c) { return !c.Alive(); });
  }
}

void EventBus::LogCreated() { engine::Debug::Log("[EventBus] created"); }

// Listeners whose removal is still queued are counted too.
int EventBus::ListenerCount(GameEventId id) const {
  const std::shared_ptr<Listeners>* found = Find(id);
  if (!found) return 0;
  return static_cast<int>(std::count_if((*found)->begin(), (*found)->end(),
                                        [](const GameEventCallback& c) { return c.Alive(); }));
}

// Stays true after the last listener is removed, because the emptied list is kept.
bool EventBus::HasList(GameEventId id) const { return Find(id) != nullptr; }
