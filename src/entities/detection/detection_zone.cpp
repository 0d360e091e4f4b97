/*
 * Runs a guard's watched cells as two lists: links them once, then on each Evaluate refreshes the
 * facing, places the cells and evaluates them. Cells read the facing through their link to the
 * zone, so it must be current before they are placed. Each cell passes these calls to its
 * children.
 */
#include "entities/detection/detection_zone.h"

#include "engine/object/transform.h"
#include "entities/detection/detection_cell.h"

namespace {

// Content may leave a hole in a list, and a cell may be destroyed before its guard: neither stops the
// rest of the zone.
template <class F>
void ForEachCell(const engine::List<engine::Ref<DetectionCell>>& list, F&& fn) {
  for (const engine::Ref<DetectionCell>& cell : list)
    if (cell != nullptr) fn(*cell);
}

}  // namespace

void DetectionZone::Start() { LinkCells(); }

void DetectionZone::LinkCells() {
  UpdateFacing();
  const engine::Ref<DetectionZone> self(this);
  ForEachCell(cells, [&](DetectionCell& cell) { cell.Link(self); });
  ForEachCell(leadingCells, [&](DetectionCell& cell) { cell.Link(self); });
  linked_ = true;
}

// facing.x is the grid's x and facing.y its z, as PlaceAt reads them.
void DetectionZone::UpdateFacing() {
  const float angle = transform()->eulerAngles().y;
  if (angle < 45.0f) facing = engine::Vector2(0, 1);
  else if (angle < 135.0f) facing = engine::Vector2(1, 0);
  else if (angle < 225.0f) facing = engine::Vector2(0, -1);
  else facing = engine::Vector2(-1, 0);
}

void DetectionZone::Evaluate(int x, int y, int z, float height) {
  // An evaluation may come before Start, and PlaceAt needs the zone that linking stores.
  if (!linked_) LinkCells();
  UpdateFacing();
  ForEachCell(leadingCells, [&](DetectionCell& cell) { cell.PlaceAt(x, y, z); });
  ForEachCell(cells, [&](DetectionCell& cell) { cell.PlaceAt(x, y, z); });
  // Every listed cell is placed before the first is evaluated, so no evaluation runs among cells
  // still at their old positions.
  ForEachCell(leadingCells, [&](DetectionCell& cell) { cell.Evaluate(height); });
  ForEachCell(cells, [&](DetectionCell& cell) { cell.Evaluate(height); });
}

// Hiding is temporary: the next Evaluate can show these cells again.
void DetectionZone::HideAll() {
  ForEachCell(cells, [](DetectionCell& cell) { cell.Hide(); });
}

void DetectionZone::DisableAll() {
  ForEachCell(cells, [](DetectionCell& cell) { cell.Disable(); });
}

void DetectionZone::Describe(engine::TypeBuilder<DetectionZone>& t) {
  t.Field("cells", &DetectionZone::cells)
      .Field("leadingCells", &DetectionZone::leadingCells)
      .Field("facing", &DetectionZone::facing);
}
