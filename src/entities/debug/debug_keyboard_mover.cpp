/*
 * Moves a cell cursor over the track and writes what lies under it to four labels. On each frame
 * with the cursor enabled, Update either lets the keys move it or puts it back on the player's
 * cell, then refreshes the labels. Letting go of shift therefore gives up the place the arrows had
 * reached.
 */
#include "entities/debug/debug_keyboard_mover.h"

#include <sstream>

#include "engine/clr/log.h"
#include "engine/input/input.h"
#include "entities/debug/developer_tools.h"
#include "entities/player/player_character.h"
#include "world/grid/cell_move_notifier.h"
#include "world/track/track_chunk.h"
#include "world/track/track_manager.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

// The casts cut toward zero, so 2.9 prints as 2 and -0.5 as 0.
std::string CellText(const Vector3& cell) {
  std::ostringstream out;
  out << static_cast<int>(cell.x) << "," << static_cast<int>(cell.y) << "," << static_cast<int>(cell.z);
  return out.str();
}

std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// An unset label is passed over, so the tool also works with just some of them assigned.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label != nullptr) label->text = text;
}

}  // namespace

void DebugKeyboardMover::Start() {
  if (!DeveloperTools::enabled) {
    set_enabled(false);
    return;
  }
  RefreshLabels();
}

void DebugKeyboardMover::ReadShiftedKeys() {
  static constexpr struct {
    KeyCode key;
    Vector3 step;
  } kArrows[] = {{KeyCode::UpArrow, {0, 0, 1}},
                 {KeyCode::LeftArrow, {-1, 0, 0}},
                 {KeyCode::RightArrow, {1, 0, 0}},
                 {KeyCode::DownArrow, {0, 0, -1}}};
  // Each arrow is tested by itself, so two pressed in the same frame move the cursor diagonally.
  for (const auto& arrow : kArrows)
    if (engine::Input::GetKeyDown(arrow.key)) {
      cursorCell = cursorCell + arrow.step;
      RefreshLabels();
    }
  if (engine::Input::GetKeyDown(KeyCode::L)) {
    engine::Debug::Log("DebugKeyboardMover: cell " + CellText(cursorCell));
    CellMoveNotifier::Raise(static_cast<CellMovedKind>(notifyKind), static_cast<int>(cursorCell.x),
                            static_cast<int>(cursorCell.y), static_cast<int>(cursorCell.z));
  }
}

void DebugKeyboardMover::Update() {
  if (!cursorEnabled) return;
  if (engine::Input::GetKey(KeyCode::LeftShift)) ReadShiftedKeys();
  else cursorCell = PlayerCharacter::CurrentCell();
  RefreshLabels();
}

void DebugKeyboardMover::RefreshLabels() {
  const int x = static_cast<int>(cursorCell.x);
  const int z = static_cast<int>(cursorCell.z);
  engine::Ref<TrackManager> track = TrackManager::Instance();
  engine::Ref<TrackChunk> chunk = track != nullptr ? track->FindChunk(z) : engine::Ref<TrackChunk>();
  SetLabel(chunkLabel, chunk != nullptr ? chunk->gameObject()->name() : PastTrackText);
  // CellIndex takes a row within the chunk: row 25 of a chunk that starts at row 20 is passed as
  // 5.
  const std::string index = chunk != nullptr ? std::to_string(TrackChunk::CellIndex(x, z - chunk->StartRow)) : "-";
  SetLabel(cellLabel, "cell " + CellText(cursorCell) + " #" + index + " in its chunk");
  // Without a track there is no code or height to ask for, but the chunk and cell labels are
  // already written.
  if (track == nullptr) {
    SetLabel(codeLabel, "-");
    SetLabel(heightLabel, "-");
    return;
  }
  // Code and height are both asked for at level 0, whatever the cursor's y.
  SetLabel(codeLabel, std::to_string(track->GetCellCode(x, 0, z)));
  SetLabel(heightLabel, Number(track->GetHeight(x, 0, z)));
}
