#pragma once
// The root of every object placed on the level: the cubic cell grid, conversions between world positions
// and cells, and the small geometric questions moves, guards and triggers ask.
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"

// The facing codes, which also name a character's four turn commands.
namespace Facing {
inline constexpr int Forward = 11;  // +z
inline constexpr int Back = 12;     // -z
inline constexpr int Left = 13;     // -x
inline constexpr int Right = 14;    // +x
}  // namespace Facing

class GridEntity : public engine::MonoBehaviour {
  ENGINE_OBJECT(GridEntity, engine::MonoBehaviour)

  // World units per cell on x, y and z, and its inverse: conversions multiply instead of divide.
  static constexpr engine::Vector3 CellSize{9.0f, 9.0f, 9.0f};
  static constexpr engine::Vector3 InverseCellSize{1.0f / 9.0f, 1.0f / 9.0f, 1.0f / 9.0f};

  // The world position as last read from the transform by UpdateCell or SnappedPosition.
  engine::Vector3 CachedPosition;

  // The cell the object stands on: position times inverse size, taken to the nearest integer per axis.
  engine::Vector3 UpdateCell();
  // The world corner of the truncated cell.
  engine::Vector3 SnappedPosition();

  static engine::Vector3 WorldToCell(float x, float y, float z);
  static engine::Vector3 CellToWorld(int x, int y, int z);
  // Truncates each coordinate toward zero first.
  static engine::Vector3 CellToWorld(float x, float y, float z);

  // Cells from this object's cell to the given one: the larger of the x and z distances; y never counts.
  int CellDistance(float x, float y, float z);
  int CellDistance(int x, int y, int z);
  static int CellDistance(float x1, float y1, float z1, float x2, float y2, float z2);

  // The one-cell step toward the given cell along a single axis; ties go to x, the own cell gives (-1, 0, 0).
  engine::Vector3 DirectionTo(float x, float y, float z);
  // From the y angle of the world rotation: below 45 forward, below 135 right, below 225 back, else left.
  int FacingCode();

  // The two conversion rules, each in one place. Both multiply in single precision, as the engine does:
  // in double, 40.5 would round to cell 5 and 22.5 to cell 3 instead of 4 and 2.
  // Nearest cell, halves to even.
  static int RoundToCell(float world, float inverseSize);
  // Truncated toward zero.
  static int TruncateToCell(float world, float inverseSize);
};
