#pragma once
// Stand-in for the tap-target picker (the pickers issue finishes it): the open state the player's action
// button toggles. Markers, slow motion, the tap and the kinds come with the pickers.
#include "engine/clr/log.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class CellTargetPicker : public engine::MonoBehaviour {
  ENGINE_OBJECT(CellTargetPicker, engine::MonoBehaviour)

 public:
  bool hidePlayer = true;
  bool isOpen = false;

  virtual bool IsAvailable() { return true; }
  virtual bool IsOpen() { return isOpen; }
  // A second open closes the picker again.
  virtual void Open() {
    if (isOpen) Close();
    else isOpen = true;
  }
  virtual void Cancel() { Close(); }
  virtual void OnCellChosen(int /*x*/, int /*y*/, int /*z*/) {
    engine::Debug::LogError("CellTargetPicker: this picker does nothing with a chosen cell");
  }
  void Close() { isOpen = false; }

  static void Describe(engine::TypeBuilder<CellTargetPicker>& t) {
    t.Field("hidePlayer", &CellTargetPicker::hidePlayer)
        .Field("isOpen", &CellTargetPicker::isOpen)
        .Method("Open", &CellTargetPicker::Open)
        .Method("Cancel", &CellTargetPicker::Cancel)
        .Method("Close", &CellTargetPicker::Close);
  }
};
