/*
 * Steers an open picker from the keyboard by holding a chosen marker of its own. TakeKeys first
 * calls Sync, which rereads the picker and its shown markers and settles the choice, then uses the
 * picker's keys and hands back the rest. Arrows act at once through Steer, while confirm and
 * cancel wait for the input phase and so test the picker again when they run.
 */
#include "app/picker_driver.h"

#include <algorithm>
#include <cstdlib>

#include "app/input_phase.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "entities/player/player_character.h"

namespace app {

using engine::KeyCode;
using engine::Ref;
using engine::Vector3;

namespace {

struct Cell {
  int x = 0;
  int z = 0;
};

// Height is left out, so markers compare by their place on the ground alone.
Cell CellOf(const Ref<HeightCulledEntity>& marker) {
  const Vector3 c = marker->ShownCell();
  return {static_cast<int>(c.x), static_cast<int>(c.z)};
}

}  // namespace

Ref<CellTargetPicker> PickerDriver::OpenPicker() {
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr || player->linkedPicker == nullptr || !player->linkedPicker->IsOpen()) return {};
  return player->linkedPicker;
}

void PickerDriver::Sync() {
  picker_ = OpenPicker();
  shown_.clear();
  if (picker_ == nullptr) {
    chosen_ = nullptr;
    return;
  }
  for (const auto& target : picker_->targets)
    if (target != nullptr && target->gameObject()->activeInHierarchy()) shown_.push_back(target);
  // Tested before any distance, so the choice does not jump when the player comes nearer to
  // another marker.
  if (std::find(shown_.begin(), shown_.end(), chosen_) != shown_.end()) return;
  chosen_ = nullptr;
  const Vector3 at = PlayerCharacter::CurrentCell();
  int best = 0;
  for (const auto& marker : shown_) {
    const Cell c = CellOf(marker);
    // The distance is the larger of the two gaps, so a marker 3 across and 1 up is as far as one 3
    // across and 3 up. On a tie the earlier marker in the list stays.
    const int distance = std::max(std::abs(c.x - static_cast<int>(at.x)), std::abs(c.z - static_cast<int>(at.z)));
    if (chosen_ == nullptr || distance < best) {
      chosen_ = marker;
      best = distance;
    }
  }
}

void PickerDriver::Steer(KeyCode arrow) {
  if (chosen_ == nullptr) return;
  int dx = 0;
  int dz = 0;
  switch (arrow) {
    case KeyCode::UpArrow: dz = 1; break;
    case KeyCode::DownArrow: dz = -1; break;
    case KeyCode::LeftArrow: dx = -1; break;
    case KeyCode::RightArrow: dx = 1; break;
    default: return;
  }
  const Cell from = CellOf(chosen_);
  Ref<HeightCulledEntity> next;
  int bestAlong = 0;
  int bestSide = 0;
  for (const auto& marker : shown_) {
    const Cell c = CellOf(marker);
    // along is how far the marker lies in the arrow's direction, side how far off that line. From
    // (2, 2) with the right arrow, a marker at (4, 3) gives along 2 and side 1.
    const int along = (c.x - from.x) * dx + (c.z - from.z) * dz;
    const int side = std::abs((c.x - from.x) * dz) + std::abs((c.z - from.z) * dx);
    // Also drops the chosen marker itself, whose along is 0.
    if (along <= 0) continue;
    // side only breaks ties: from (2, 2) going right, (3, 6) beats (4, 2), because 1 is less than
    // 2.
    if (next == nullptr || along < bestAlong || (along == bestAlong && side < bestSide)) {
      next = marker;
      bestAlong = along;
      bestSide = side;
    }
  }
  if (next != nullptr) chosen_ = next;
}

std::vector<KeyEvent> PickerDriver::TakeKeys(const std::vector<KeyEvent>& keys) {
  Sync();
  if (!open()) return keys;
  std::vector<KeyEvent> passed;
  for (const KeyEvent& key : keys) {
    // A key pressed before the picker opened must still be seen to go up by whoever reads the
    // rest.
    if (!key.down) {
      passed.push_back(key);
    } else if (IsArrow(key.key)) {
      Steer(key.key);
    } else if (key.key == KeyCode::Return) {
      // The marker is copied now, so an arrow later in the same batch cannot change what this
      // enter taps.
      RunInInputPhase([picker = picker_, marker = chosen_] { Confirm(picker, marker); });
    } else if (key.key == KeyCode::Escape) {
      RunInInputPhase([picker = picker_] {
        if (picker != nullptr && picker->IsOpen()) picker->Cancel();
      });
    } else {
      passed.push_back(key);
    }
  }
  return passed;
}

bool PickerDriver::Confirm(const Ref<CellTargetPicker>& picker, const Ref<HeightCulledEntity>& marker) {
  if (picker == nullptr || marker == nullptr || !picker->IsOpen()) return false;
  Ref<engine::Camera> camera = engine::Camera::main();
  if (camera == nullptr) return false;
  if (auto events = engine::EventSystem::current(); events != nullptr) events->SetSelectedGameObject(nullptr);
  // Through the middle of the marker's collider, so the ray meets the marker before the floor behind it.
  Ref<engine::Collider> collider = marker->GetComponent<engine::Collider>();
  const Vector3 aim = collider != nullptr ? collider->bounds().center : marker->transform()->position();
  return picker->TapAt(camera->WorldToScreenPoint(aim));
}

}  // namespace app
