/*
 * Lets the player drag a block over the grid and confirm its cell with a short press. Awake hides
 * the block, Place shows it and arms dragging, and Update follows the mouse until a quick release
 * hides it and reports the cell.
 */
#include "world/props/draggable_block.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/loop/time.h"

using engine::Input;

void DraggableBlock::Awake() {
  blockObject = gameObject();
  blockObject->SetActive(false);
  dragging = false;
}

// The limits are in cells and must not be negative, since std::clamp needs its lower bound not
// above its upper one.
void DraggableBlock::Place(int x, int y, int z, std::function<void(int, int, int)> action, float limitXCells,
                           float limitZCells) {
  blockObject->SetActive(true);
  transform()->set_position(CellToWorld(x, y, z));
  limitX = limitXCells;
  limitZ = limitZCells;
  confirmAction = std::move(action);
  dragging = true;
}

void DraggableBlock::Update() {
  if (!dragging) return;
  const engine::Vector3 mouse = Input::mousePosition();
  pointer = {mouse.x, mouse.y};
  if (Input::GetMouseButtonDown(0)) {
    pressPoint = pointer;
    startPosition = transform()->position();
    pressTime = engine::Time::realtimeSinceStartup();
  }
  if (Input::GetMouseButton(0)) {
    // Measured from the press, not the last frame, so snapping loses no movement. With 50 pixels
    // per cell, 120 pixels make 2.4 cells; from x = 9 that is 30.6, which snaps to 27.
    const engine::Vector2 delta = pointer - pressPoint;
    dragCells = {std::clamp(delta.x / pixelsPerCell, -limitX, limitX),
                 std::clamp(delta.y / pixelsPerCell, -limitZ, limitZ)};
    // Screen x moves the block along world x, screen y along world z.
    const engine::Vector3 offset{dragCells.x * CellSize.x, 0.0f, dragCells.y * CellSize.z};
    transform()->set_position(startPosition + offset);
    SnapToGrid();
  }
  // A longer press just leaves the block at its new place, still draggable.
  if (Input::GetMouseButtonUp(0) && engine::Time::realtimeSinceStartup() - pressTime < tapTime) {
    blockObject->SetActive(false);
    dragging = false;
    const engine::Vector3 at = transform()->position();
    const engine::Vector3 cell = WorldToCell(at.x, at.y, at.z);
    if (confirmAction) confirmAction(static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z));
  }
}
