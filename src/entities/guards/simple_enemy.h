#pragma once
// The simple guard: the plain guard under its own name.
#include "engine/object/reflect.h"
#include "entities/guards/enemy_character.h"

class SimpleEnemy : public EnemyCharacter {
  ENGINE_OBJECT(SimpleEnemy, EnemyCharacter)

 public:
  // Answers true; nothing asks it of a guard.
  bool IsDashing() override { return true; }

  static void Describe(engine::TypeBuilder<SimpleEnemy>& /*t*/) {}
};
