/*
 * Throws a copy of the prefab at the chosen cell. The picker closes first, then the copy starts at
 * the current player's position and a tween carries it to the cell. The tween's completion is what
 * links the flight to the noise, so the object sounds where it lands and not at the throw.
 */
#include "entities/pickers/throw_target_picker.h"

#include <string>

#include "engine/clr/log.h"
#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tween.h"
#include "entities/noise/noise_emitter.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

using engine::Ref;

namespace {

// The completion of a throw: the landed object sounds with its own range.
struct NoiseCallback {
  Ref<engine::GameObject> thrown;

  void operator()() const {
    engine::Debug::LogError("ThrowTargetPicker: the thrown object landed");
    // The reference is tested at landing because the object may be gone by the end of the flight.
    if (thrown == nullptr) return;
    if (Ref<NoiseEmitter> noise = thrown->GetComponent<NoiseEmitter>(); noise != nullptr) noise->Emit();
    else engine::Debug::LogError("ThrowTargetPicker: '" + thrown->name() + "' has no NoiseEmitter");
  }
};

}  // namespace

void ThrowTargetPicker::OnCellChosen(int x, int y, int z) {
  Close();
  engine::Debug::LogError("ThrowTargetPicker: a cell was chosen");
  engine::Debug::LogError("ThrowTargetPicker: " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z));
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (thrownPrefab == nullptr || player == nullptr) {
    engine::Debug::LogError("ThrowTargetPicker: nothing to throw or nobody to throw it");
    return;
  }
  Ref<engine::GameObject> thrown =
      engine::Instantiate(thrownPrefab, player->transform()->position(), engine::Quaternion::identity());
  const engine::Vector3 cell = GridEntity::CellToWorld(x, y, z);
  Ref<TrackManager> track = TrackManager::Instance();
  // The track's height at the cell takes precedence over the plain grid height, which serves only
  // when there is no track manager.
  const float height = track != nullptr ? track->GetHeight(x, y, z) : cell.y;
  engine::tween::Move(thrown, engine::Vector3(cell.x, height, cell.z), FlightTime).SetOnComplete(NoiseCallback{thrown});
}
