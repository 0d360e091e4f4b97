#pragma once
// The base of the repeating objectives: a display text that also names it, a target, and how often it has
// completed. Objectives are plain objects that listen on the bus for the whole process; they pay nothing
// and are never saved. Build one with MakeObjective, which subscribes it once it is owned.
#include <memory>
#include <string>
#include <utility>

#include "core/events/event_bus.h"
#include "core/events/game_event.h"
#include "core/events/game_event_id.h"
#include "engine/clr/collections.h"

class Objective : public std::enable_shared_from_this<Objective> {
 public:
  explicit Objective(std::string text) : id(std::move(text)) {}
  Objective(const Objective&) = delete;
  Objective& operator=(const Objective&) = delete;
  virtual ~Objective() = default;

  std::string id = "Objective";
  std::string note;
  int completions = 0;
  int target = 0;

  // Registers the kind's handlers on the bus.
  virtual void Subscribe() {}
  // Clears the kind's running state.
  virtual void Reset() {}
  // Reports to the manager, counts the completion and starts over.
  virtual void Complete();

  void SetTarget(int value) { target = value; }

 protected:
  // The bus holds the objective weakly: a released objective is never called again.
  template <class K>
  void Listen(GameEventId event, void (K::*handler)(GameEvent&)) {
    engine::Ptr<K> self(std::static_pointer_cast<K>(shared_from_this()));
    EventBus::Instance()->AddListener(event, GameEventCallback::Bind(self, handler));
  }
  // A handler that sets the running state back, for the kinds' reset events.
  void OnResetEvent(GameEvent& /*event*/) { Reset(); }
};

// A kind's handlers need the objective's own reference, which exists only once it is built.
template <class K, class... Args>
engine::Ptr<K> MakeObjective(Args&&... args) {
  engine::Ptr<K> made = engine::MakePlain<K>(std::forward<Args>(args)...);
  made->Subscribe();
  return made;
}
