/*
 * Swaps the current player's controls, passing the apply and remove calls as a pair, then moves
 * the shared buff effect to the tile and plays it.
 */
#include "entities/triggers/controls_invert_trigger.h"

#include "entities/character/character_base.h"
#include "entities/effects/gameplay_effects.h"

namespace {
constexpr float kBuffEffectY = -2.5f;
}  // namespace

void ControlsInvertTrigger::Fire() {
  // Later calls stop here, so one tile applies the swap once.
  if (fired) return;
  fired = true;
  ShowPopup(BuffPopup);
  BuffCurrentPlayer("controls swapped", &CharacterBase::ApplyInvertControls, &CharacterBase::RemoveInvertControls);
  engine::Ref<GameplayEffects> effects = GameplayEffects::Instance();
  if (effects == nullptr || effects->buffEffect == nullptr) return;
  const engine::Vector3 at = transform()->position();
  // Only x and z come from the tile; the height is fixed.
  effects->buffEffect->transform()->set_position(engine::Vector3(at.x, kBuffEffectY, at.z));
  effects->buffEffect->Play();
}
