/*
 * Shows a popup, then loads the decoy prefab and hands it to the noise burst code with the
 * player's position. The popup depends on neither of the later steps, so it shows even when a
 * missing player or prefab ends the call with a logged error.
 */
#include "entities/powerups/spawn_power_up.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "engine/object/transform.h"
#include "engine/scene/resources.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/noise/noise_burst.h"
#include "entities/player/player_character.h"

using engine::Ref;

namespace {
const std::string kPopup = "DECOY";
constexpr float PopupDelay = 1.0f;
}  // namespace

void SpawnPowerUp::Activate() {
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) {
    Ref<SoundManager> sound = SoundManager::Instance();
    // Without a sound manager the popup still shows, with a null clip.
    effects->ShowNamedPopup(kPopup, sound != nullptr ? sound->powerUpPopupClip : Ref<engine::AudioClip>(), PopupDelay);
  }
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) {
    engine::Debug::LogError("SpawnPowerUp: there is no player to leave a decoy by");
    return;
  }
  Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(DecoyPrefabPath);
  if (prefab == nullptr) {
    engine::Debug::LogError(std::string("SpawnPowerUp: no decoy at ") + DecoyPrefabPath);
    return;
  }
  noise_burst::Spawn(prefab, player->transform()->position(), "SpawnPowerUp: decoy burst");
}
