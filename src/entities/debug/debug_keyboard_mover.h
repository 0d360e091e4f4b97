#pragma once
// Developer tool: a cell cursor that follows the player, or moves by itself on the arrows while left shift
// is held, and reports the track under it (chunk, cell, code, height). Shift+L announces the cell as an
// occupied one, so noises and guards can be tried out at it.
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class DebugKeyboardMover : public engine::MonoBehaviour {
  ENGINE_OBJECT(DebugKeyboardMover, engine::MonoBehaviour)

 public:
  // Shown where the cursor is past the track's end, where no chunk answers.
  static inline const std::string PastTrackText = "(past the track)";

  bool cursorEnabled = false;
  engine::Vector3 cursorCell;
  engine::Ref<engine::Text> chunkLabel;
  engine::Ref<engine::Text> cellLabel;
  engine::Ref<engine::Text> codeLabel;
  engine::Ref<engine::Text> heightLabel;
  int notifyKind = 2;

  void Start() override;
  void Update() override;
  void RefreshLabels();

  static void Describe(engine::TypeBuilder<DebugKeyboardMover>& t) {
    t.Field("cursorEnabled", &DebugKeyboardMover::cursorEnabled)
        .Field("cursorCell", &DebugKeyboardMover::cursorCell)
        .Field("chunkLabel", &DebugKeyboardMover::chunkLabel)
        .Field("cellLabel", &DebugKeyboardMover::cellLabel)
        .Field("codeLabel", &DebugKeyboardMover::codeLabel)
        .Field("heightLabel", &DebugKeyboardMover::heightLabel)
        .Field("notifyKind", &DebugKeyboardMover::notifyKind);
  }

 private:
  // The arrows move the cursor a cell; L announces it.
  void ReadShiftedKeys();
};
