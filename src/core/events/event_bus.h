#pragma once
// The game-wide publish/subscribe hub: listeners per event id, called in registration order on the
// raiser's stack; removals wait for the start of the next dispatch. A listener that throws is logged and
// the walk goes on.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/game_event.h"
#include "core/events/game_event_callback.h"
#include "core/events/game_event_id.h"
#include "core/services/service_singleton.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class EventBus : public engine::MonoBehaviour {
  ENGINE_OBJECT(EventBus, engine::MonoBehaviour)

  static engine::Ref<EventBus> Instance() { return ServiceSingleton<EventBus>::Instance(); }

  void Awake() override;

  int AddListener(GameEventId id, GameEventCallback callback);
  void RemoveListener(GameEventId id, const GameEventCallback& callback);
  void QueueRemoval(GameEventId id, const GameEventCallback& callback);
  void ApplyPendingRemovals();
  void RemoveNow(GameEventId id, const GameEventCallback& callback);

  void Raise(int id);
  void Raise(int id, engine::Ptr<ParamTable> table);
  void Raise(GameEventId id) { Raise(static_cast<int>(id)); }
  void Raise(GameEventId id, engine::Ptr<ParamTable> table) { Raise(static_cast<int>(id), std::move(table)); }
  void Dispatch(GameEvent& event);
  void LogCreated();

  // Live listeners of an id (dead owners excluded).
  int ListenerCount(GameEventId id) const;
  bool HasList(GameEventId id) const;
  bool hasPendingRemovals() const { return hasPendingRemovals_; }

  // Class-wide events of later rooms (noises, guard defeats) register their clearing here; it runs when a
  // bus wakes and on every scene load, so no listener of an unloaded scene survives.
  static void AddClassWideReset(const std::string& key, std::function<void()> reset);
  static void ResetClassWideEvents();

 private:
  using Listeners = std::vector<GameEventCallback>;
  // An id's list to change; copied first when a dispatch is walking it, so the walk keeps its snapshot.
  Listeners& Writable(GameEventId id);
  // The id's list, or none when the id never had one.
  const std::shared_ptr<Listeners>* Find(GameEventId id) const;
  std::shared_ptr<Listeners>& Slot(GameEventId id);

  bool tablesCreated_ = false;
  // Shared with the dispatches walking them: a raise takes its snapshot without copying the listeners.
  // The game's ids are small, so they index a table; any other id goes to the map.
  static constexpr int kTableIds = 64;
  std::array<std::shared_ptr<Listeners>, kTableIds> table_;
  std::map<GameEventId, std::shared_ptr<Listeners>> otherIds_;
  std::vector<std::pair<GameEventId, GameEventCallback>> pendingRemovals_;
  bool hasPendingRemovals_ = false;
};
