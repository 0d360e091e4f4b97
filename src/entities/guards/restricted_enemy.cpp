#include "entities/guards/restricted_enemy.h"

#include "core/events/cell_code.h"

bool RestrictedEnemy::IsWalkable(int cellCode) {
  switch (static_cast<CellCode>(cellCode)) {
    case CellCode::Open:
    case CellCode::KindTwo: return true;
    // Every other known code is refused, and an unknown one with the plain guard's error.
    default: return EnemyCharacter::IsWalkable(cellCode);
  }
}
