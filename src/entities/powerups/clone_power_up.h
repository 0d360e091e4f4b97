#pragma once
// Power-up kind 1: a clone on the cell ahead becomes the current player for `amount` seconds of game time
// while the real player waits; when the time is up the real player takes the clone's place, and when a
// guard catches the clone the real player goes on from where it waited.
#include "core/util/countdown_timer.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "entities/player/player_character.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/power_up_trigger.h"

class ClonePowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(ClonePowerUp, PowerUpTrigger)

 public:
  // The clone prefab and the effect left where a clone ends.
  static constexpr const char* ClonePrefabPath = "Player/Clone";
  static constexpr const char* EndEffectPath = "Effects/clone_end";

  int Kind() override { return 1; }
  // No clone acts, and the current player could step to the cell one row ahead.
  bool CanUse() override;
  void Activate() override;
  // The repeating badge call: the clone's seconds left, rounded; it stops once the timer has.
  void ShowRemaining();

  // The real player while a clone acts, otherwise none: the active-clone flag.
  static engine::Ref<PlayerCharacter> WaitingPlayer() { return waitingPlayer_; }
  // The running clone's timer, or none.
  static engine::Ref<CountdownTimer> Timer() { return timer_; }
  // Disables the current player and spawns a clone on the cell (a copy of `prefab`, or a bare clone), which
  // becomes the current player. None, with an error, while a clone acts or with no player.
  static engine::Ref<PlayerClone> StartClone(engine::Vector3 cell, engine::Ref<engine::GameObject> prefab = {});
  // Ends the clone: the real player is current again, moved to where the clone stood when `swap` (the clone
  // lasted its time), left where it waited when not (the clone was caught). Without a clone, or while one
  // is ending, it does nothing.
  static void EndClone(bool swap);
  // No clone is active any more (a scene load, tear-down between tests).
  static void ResetClassWide();

  static void Describe(engine::TypeBuilder<ClonePowerUp>& t) { t.Method("ShowRemaining", &ClonePowerUp::ShowRemaining); }

 private:
  // The world marker and the camera move to the clone at its start and follow it.
  static void Follow(const engine::Ref<PlayerCharacter>& clone);
  // The end effect at the clone's place, which marks that place.
  static void LeaveEndEffect(engine::Vector3 at);

  inline static engine::Ref<PlayerCharacter> waitingPlayer_;
  inline static engine::Ref<CountdownTimer> timer_;
  inline static bool ending_ = false;
  // The badge's claim of whichever clone runs; one runs at a time.
  inline static const char badgeOwner_ = 0;
};
