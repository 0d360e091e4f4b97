#pragma once
// Power-up kind 4: for `amount` seconds of real time the world runs slow while the current player's own
// moves speed up to 0.3 of their time. A second time slow started meanwhile takes over what is left.
#include "core/util/countdown_timer.h"
#include "entities/character/character_base.h"
#include "entities/powerups/power_up_trigger.h"

class TimeSlowPowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(TimeSlowPowerUp, PowerUpTrigger)

 public:
  static constexpr float PlayerFactor = 0.3f;

  // This one's countdown, once used.
  engine::Ref<CountdownTimer> timer;

  int Kind() override { return 4; }
  // Only at normal speed: not in slow motion, nor while the time scale blends back.
  bool CanUse() override;
  void Activate() override;
  // The repeating badge call: the whole seconds left.
  void ShowRemaining();
  // The time is up: normal speed, and the player's factor undone on the character it was applied to.
  void End();

  // The last time slow's countdown, while it exists.
  static engine::Ref<CountdownTimer> ActiveTimer() { return activeTimer_; }
  static void ResetClassWide();

  static void Describe(engine::TypeBuilder<TimeSlowPowerUp>& t) {
    t.Method("ShowRemaining", &TimeSlowPowerUp::ShowRemaining);
  }

 private:
  // Undoes this one's factor, hold and badge, without the tint (the caller decides it).
  void Withdraw();

  engine::Ref<CharacterBase> slowed_;
  bool holding_ = false;
  inline static engine::Ref<CountdownTimer> activeTimer_;
  // The time slow that owns the active timer.
  inline static engine::Ref<TimeSlowPowerUp> active_;
};
