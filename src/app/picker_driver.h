#pragma once
// An open tap-target picker as the keys steer it: the front end keeps its own choice among the picker's
// shown markers (the arrows move it to the nearest shown marker that way), enter taps the chosen marker as
// a finger would, and escape closes the picker. The tap goes through the picker's own tap handling, so the
// game cannot tell it from a finger's.
#include <vector>

#include "app/key_event.h"
#include "engine/object/ref.h"
#include "entities/pickers/cell_target_picker.h"

namespace app {

class PickerDriver {
 public:
  // The current player's linked picker while it is open; none otherwise.
  static engine::Ref<CellTargetPicker> OpenPicker();

  // Reads the open picker again: the choice stays on its marker while that is shown, else goes to the
  // shown marker nearest the player.
  void Sync();
  bool open() const { return picker_ != nullptr; }
  const std::vector<engine::Ref<HeightCulledEntity>>& shown() const { return shown_; }
  engine::Ref<HeightCulledEntity> chosen() const { return chosen_; }

  // While a picker is open, the arrows, enter and escape are its (confirm and close run in the next input
  // phase); every other key, and every release, passes on.
  std::vector<KeyEvent> TakeKeys(const std::vector<KeyEvent>& keys);
  void Steer(engine::KeyCode arrow);

  // The tap on the marker: a press on nothing clears the UI selection, as a finger's would, then the
  // release over the marker's top. True when the picker took the cell.
  static bool Confirm(const engine::Ref<CellTargetPicker>& picker, const engine::Ref<HeightCulledEntity>& marker);

 private:
  engine::Ref<CellTargetPicker> picker_;
  std::vector<engine::Ref<HeightCulledEntity>> shown_;
  engine::Ref<HeightCulledEntity> chosen_;
};

}  // namespace app
