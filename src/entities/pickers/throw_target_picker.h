#pragma once
// The throw picker: a copy of `thrownPrefab` flies from the current player to the chosen cell and makes its
// noise there, knocking out the guards in its range.
#include "engine/object/game_object.h"
#include "entities/pickers/cell_target_picker.h"

class ThrowTargetPicker : public CellTargetPicker {
  ENGINE_OBJECT(ThrowTargetPicker, CellTargetPicker)

 public:
  static constexpr float FlightTime = 0.25f;

  engine::Ref<engine::GameObject> thrownPrefab;

  void OnCellChosen(int x, int y, int z) override;

  static void Describe(engine::TypeBuilder<ThrowTargetPicker>& t) {
    t.Field("thrownPrefab", &ThrowTargetPicker::thrownPrefab);
  }
};
