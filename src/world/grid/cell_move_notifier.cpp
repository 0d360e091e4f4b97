/*
 * Passes cell moves on to subscribers; the float form converts each coordinate to int and forwards
 * to the integer form.
 */
#include "world/grid/cell_move_notifier.h"

#include "engine/math/mathf.h"

void CellMoveNotifier::Raise(CellMovedKind kind, int x, int y, int z) { cellMoved_.Invoke(kind, x, y, z); }

void CellMoveNotifier::Raise(CellMovedKind kind, float x, float y, float z) {
  Raise(kind, engine::CastToInt(x), engine::CastToInt(y), engine::CastToInt(z));
}
