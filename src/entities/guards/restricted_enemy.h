#pragma once
// The restricted guard: besides open floor it may walk on cells of code 2, the hide spots, and hides there
// as the player does.
#include "engine/object/reflect.h"
#include "entities/guards/enemy_character.h"

class RestrictedEnemy : public EnemyCharacter {
  ENGINE_OBJECT(RestrictedEnemy, EnemyCharacter)

 public:
  bool IsWalkable(int cellCode) override;

  static void Describe(engine::TypeBuilder<RestrictedEnemy>& /*t*/) {}
};
