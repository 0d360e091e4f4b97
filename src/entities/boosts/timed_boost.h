#pragma once
// A boost that lasts `duration` seconds on its own countdown, started as soon as the boost starts. Each kind
// acts on the current player when it begins and undoes its work on that same character when it ends, even
// when another character (the clone) is current by then. A boost is used once; destroyed while it runs,
// it ends first, so nothing it holds outlives it.
#include <vector>

#include "core/util/countdown_timer.h"
#include "engine/object/reflect.h"
#include "entities/boosts/timed_item_base.h"

class PlayerCharacter;

class TimedBoost : public TimedItemBase {
  ENGINE_OBJECT(TimedBoost, TimedItemBase)

 public:
  engine::Ref<CountdownTimer> timer;
  float duration = 10.0f;

  float TimeLeft() override { return 0.0f; }
  void OnBegin() override { engine::Debug::LogError("TimedBoost: a boost kind must begin itself"); }

  // Adds the countdown and begins at once.
  void Start() override;
  void OnDestroy() override;

  // The boost runs from its begin to its end.
  bool Running() const { return running_; }
  // Seconds left on the countdown while it runs, else 0.
  float SecondsLeft() const { return Running() && timer != nullptr ? timer->remaining : 0.0f; }
  // The character it acts on while it runs (none once that character is gone).
  const engine::Ref<PlayerCharacter>& Target() const { return target_; }
  // The boosts running now, in the order they began.
  static const std::vector<engine::Ref<TimedBoost>>& RunningBoosts() { return runningBoosts_; }
  static void ResetClassWide() { runningBoosts_.clear(); }

  static void Describe(engine::TypeBuilder<TimedBoost>& t) {
    t.Field("timer", &TimedBoost::timer).Field("duration", &TimedBoost::duration);
  }

 protected:
  // The countdown's mode: scaled game time unless a kind counts real time.
  virtual int TimerMode() { return CountdownTimer::ScaledMode; }
  // The kind's begin on the character, and its end, which undoes it there; `player` is none at the end
  // when that character has gone, and the kind still lets go of what it holds elsewhere.
  virtual void Begin(PlayerCharacter& player) = 0;
  virtual void End(PlayerCharacter* player) = 0;
  // Runs the kind's end on the character it began on; nothing when it is not running.
  void Finish();
  // The timer stops and goes.
  void DropTimer();
  // Shows or hides the boost's own object; left alone while the boost is being destroyed.
  void ShowSelf(bool shown);

 private:
  bool running_ = false;
  bool destroying_ = false;
  engine::Ref<PlayerCharacter> target_;
  inline static std::vector<engine::Ref<TimedBoost>> runningBoosts_;
};
