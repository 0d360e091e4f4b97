#pragma once
// The lookout: its head keeps turned to a target, and when it is knocked out it drops the object it holds
// in a puff.
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "entities/guards/enemy_character.h"

class LookoutEnemy : public EnemyCharacter {
  ENGINE_OBJECT(LookoutEnemy, EnemyCharacter)

 public:
  engine::Ref<engine::GameObject> lookoutObject;
  engine::Ref<engine::GameObject> head;
  engine::Ref<engine::GameObject> lookTarget;

  void Update() override { LookAtTarget(); }
  // Turns the head to look at the target; nothing (one log line) without either.
  void LookAtTarget();
  // The object drops even when the guard's type then refuses the defeat.
  bool Defeat(bool force) override;
  // Answers true; nothing asks it of a guard.
  bool IsDashing() override { return true; }

  static void Describe(engine::TypeBuilder<LookoutEnemy>& t);

 private:
  bool missingLogged_ = false;
};
