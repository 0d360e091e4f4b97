/*
 * Converts between world positions and cells of 9 units, and answers distance, direction and
 * facing questions from the object's transform. Two rules coexist: UpdateCell rounds to the
 * nearest cell, and the member CellDistance and DirectionTo build on it, while SnappedPosition and
 * WorldToCell truncate toward zero. At x = 14 the scaled value is about 1.56, so the first rule
 * gives cell 2 and the second cell 1. Cells travel as whole-numbered floats and are cast back to
 * int before arithmetic.
 */
#include "world/grid/grid_entity.h"

#include "engine/math/mathf.h"
#include "engine/object/transform.h"

using engine::CastToInt;
using engine::Mathf;
using engine::Vector3;

namespace {
// Cell arithmetic wraps like the runtime's unchecked ints instead of overflowing into undefined behaviour.
int WrapSub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
int WrapMul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }
}  // namespace

int GridEntity::RoundToCell(float world, float inverseSize) {
  const float scaled = world * inverseSize;
  return Mathf::RoundToInt(scaled);
}

// Cutting toward zero puts both -8 and 8 in cell 0, where RoundToCell gives -1 and 1.
int GridEntity::TruncateToCell(float world, float inverseSize) {
  const float scaled = world * inverseSize;
  return CastToInt(scaled);
}

Vector3 GridEntity::UpdateCell() {
  CachedPosition = transform()->position();
  return Vector3(static_cast<float>(RoundToCell(CachedPosition.x, InverseCellSize.x)),
                 static_cast<float>(RoundToCell(CachedPosition.y, InverseCellSize.y)),
                 static_cast<float>(RoundToCell(CachedPosition.z, InverseCellSize.z)));
}

// Position 14 gives cell 1 and so 9; a corner such as 27 scales to 3 and stays 27, so snapping
// again does not move the object.
Vector3 GridEntity::SnappedPosition() {
  CachedPosition = transform()->position();
  return Vector3(static_cast<float>(WrapMul(TruncateToCell(CachedPosition.x, InverseCellSize.x), CastToInt(CellSize.x))),
                 static_cast<float>(WrapMul(TruncateToCell(CachedPosition.y, InverseCellSize.y), CastToInt(CellSize.y))),
                 static_cast<float>(WrapMul(TruncateToCell(CachedPosition.z, InverseCellSize.z), CastToInt(CellSize.z))));
}

Vector3 GridEntity::WorldToCell(float x, float y, float z) {
  return Vector3(static_cast<float>(TruncateToCell(x, InverseCellSize.x)),
                 static_cast<float>(TruncateToCell(y, InverseCellSize.y)),
                 static_cast<float>(TruncateToCell(z, InverseCellSize.z)));
}

Vector3 GridEntity::CellToWorld(int x, int y, int z) {
  return Vector3(static_cast<float>(WrapMul(CastToInt(CellSize.x), x)),
                 static_cast<float>(WrapMul(CastToInt(CellSize.y), y)),
                 static_cast<float>(WrapMul(CastToInt(CellSize.z), z)));
}

Vector3 GridEntity::CellToWorld(float x, float y, float z) {
  return CellToWorld(CastToInt(x), CastToInt(y), CastToInt(z));
}

int GridEntity::CellDistance(float x, float y, float z) { return CellDistance(CastToInt(x), CastToInt(y), CastToInt(z)); }

// Refreshes CachedPosition on the way. From cell (2, 0, 5) to (4, 7, 1) the distances are 2 and 4,
// so the answer is 4.
int GridEntity::CellDistance(int x, int /*y*/, int z) {
  const Vector3 cell = UpdateCell();
  return Mathf::Max(Mathf::Abs(WrapSub(CastToInt(cell.x), x)), Mathf::Abs(WrapSub(CastToInt(cell.z), z)));
}

int GridEntity::CellDistance(float x1, float /*y1*/, float z1, float x2, float /*y2*/, float z2) {
  return Mathf::Max(Mathf::Abs(WrapSub(CastToInt(x1), CastToInt(x2))), Mathf::Abs(WrapSub(CastToInt(z1), CastToInt(z2))));
}

// Steps along the longer axis: from cell (2, 0, 5) toward (4, 0, 1), dx is 2 and dz is -4, giving
// (0, 0, -1).
Vector3 GridEntity::DirectionTo(float x, float /*y*/, float z) {
  const Vector3 cell = UpdateCell();
  const int dx = WrapSub(CastToInt(x), CastToInt(cell.x));
  const int dz = WrapSub(CastToInt(z), CastToInt(cell.z));
  if (Mathf::Abs(dx) >= Mathf::Abs(dz)) return dx >= 1 ? Vector3(1, 0, 0) : Vector3(-1, 0, 0);
  return dz >= 1 ? Vector3(0, 0, 1) : Vector3(0, 0, -1);
}

// Each bound belongs to the next sector: exactly 45 is Right, 135 Back and 225 Left.
int GridEntity::FacingCode() {
  const float angle = transform()->eulerAngles().y;
  if (angle < 45.0f) return Facing::Forward;
  if (angle < 135.0f) return Facing::Right;
  if (angle < 225.0f) return Facing::Back;
  return Facing::Left;
}
