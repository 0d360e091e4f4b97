#pragma once
// The teleport picker: the current player warps to the chosen cell.
#include "entities/pickers/cell_target_picker.h"

class TeleportTargetPicker : public CellTargetPicker {
  ENGINE_OBJECT(TeleportTargetPicker, CellTargetPicker)

 public:
  // The chosen cell is absolute and the warp takes an offset: the warp goes by the offset from the player's
  // own cell to the chosen one, so it lands on that cell.
  void OnCellChosen(int x, int y, int z) override;

  static void Describe(engine::TypeBuilder<TeleportTargetPicker>&) {}
};
