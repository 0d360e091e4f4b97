#pragma once
// A timed task: it hears gameplay events through the mission manager, counts them toward a target,
// completes once and pays its reward once when claimed. Every kind derives from it (mission_kinds.h).
#include <functional>
#include <memory>
#include <string>

#include "core/events/event_bus.h"
#include "core/progress/reward.h"
#include "engine/clr/collections.h"
#include "engine/clr/date_time.h"
#include "engine/clr/event.h"
#include "progression/missions/mission_kind.h"

class Mission : public std::enable_shared_from_this<Mission> {
 public:
  using CompletedHandler = std::function<void()>;

  MissionKind kind = MissionKind::None;
  bool done = false;
  engine::Ptr<::Reward> reward;
  engine::DateTime startTime = engine::DateTime::Now();
  engine::DateTime expiryTime;
  bool rewardClaimed = false;

  Mission() = default;
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;
  virtual ~Mission() = default;

  // A new mission of kind T, already listening: its Subscribe runs as the last step of its making.
  template <class T, class... Args>
  static engine::Ptr<T> Create(Args&&... args) {
    engine::Ptr<T> made = engine::MakePlain<T>(std::forward<Args>(args)...);
    made->Subscribe();
    return made;
  }
  // A base mission (kind None) with a warning.
  static engine::Ptr<Mission> CreateEmpty();

  // The class name the mission file records it under; empty for the base.
  virtual const char* ClassName() const { return ""; }
  virtual std::string Description() const;
  // Stores the kind and registers the kind's handlers with the mission manager.
  virtual void Subscribe() {}
  virtual void Fail() {}
  virtual void Complete();
  virtual void Abandon();
  virtual engine::Ptr<::Reward> Reward() const { return reward; }
  // 0 to 1 (open kinds can pass 1); 1 is complete and claimable.
  virtual float Progress() { return done ? 1.0f : 0.0f; }
  // Forgets the real times of an earlier process, which mean nothing after a restart.
  virtual void ForgetProcessTimes() {}

  engine::Event<>::Token AddCompletedHandler(engine::EventOwner owner, CompletedHandler handler) {
    return completed_.Add(std::move(owner), std::move(handler));
  }
  void RemoveCompletedHandler(engine::Event<>::Token token) { completed_.Remove(token); }

  engine::DateTime StartTime() const { return startTime; }
  engine::DateTime ExpiryTime() const { return expiryTime; }
  bool RewardClaimed() const { return rewardClaimed; }
  void SetPeriod(engine::DateTime start, engine::TimeSpan duration);
  void SetReward(engine::Ptr<::Reward> value) { reward = std::move(value); }
  // The reward the first time, none after.
  engine::Ptr<::Reward> ClaimReward();
  std::string TimeLeftText() const;

 protected:
  // Registers handler for id through the mission manager, bound weakly to this mission.
  template <class K>
  void Listen(GameEventId id, void (K::*handler)(GameEvent&)) {
    ListenWith(id, GameEventCallback::Bind(engine::Ptr<K>(std::static_pointer_cast<K>(shared_from_this())), handler));
  }

 private:
  void ListenWith(GameEventId id, GameEventCallback callback);

  engine::Event<> completed_;
};
