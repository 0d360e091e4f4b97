#pragma once
// Power-up kind 0: the current player wears the cloak for `amount` of its moves, and the badge counts
// them down. The move count is one for the class: a second invisibility takes it over, and the first
// leaves its cloak and the badge to it.
#include "engine/clr/collections.h"
#include "entities/character/move_counter.h"
#include "entities/player/player_character.h"
#include "entities/powerups/power_up_trigger.h"

class InvisibilityPowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(InvisibilityPowerUp, PowerUpTrigger)

 public:
  int Kind() override { return 0; }
  void Activate() override;

  // The shared count, made on first use.
  static engine::Ptr<MoveCounter> Counter();
  // The repeating badge call: the moves left minus one, so 0 shows while the last move is pending.
  void ShowRemaining();
  // The count is over: the cloak comes off the character it was put on.
  void End();

  // No invisibility counts any more (a scene load, tear-down between tests).
  static void ResetClassWide();

  static void Describe(engine::TypeBuilder<InvisibilityPowerUp>& t) {
    t.Method("ShowRemaining", &InvisibilityPowerUp::ShowRemaining);
  }

 private:
  // Undoes this one's cloak and badge, without the end sound.
  void Withdraw();

  engine::Ref<PlayerCharacter> cloaked_;
  inline static engine::Ptr<MoveCounter> counter_;
  // The invisibility whose end the shared count runs.
  inline static engine::Ref<InvisibilityPowerUp> counting_;
};
