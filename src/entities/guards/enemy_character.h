#pragma once
// The guard base, as far as the dash reaches it: the guard type its line scan reads. Patrols, detection
// and defeat come with the guards.
#include "engine/object/reflect.h"
#include "entities/base/character_base.h"

class EnemyCharacter : public CharacterBase {
  ENGINE_OBJECT(EnemyCharacter, CharacterBase)

 public:
  // 2: survives an unforced defeat (a dash passes over it); 4: never defeated; others: ordinary.
  int guardType = 0;

  static void Describe(engine::TypeBuilder<EnemyCharacter>& t) { t.Field("guardType", &EnemyCharacter::guardType); }
};
