/*
 * Both flags are set before the buff, so the base class stops listening once Fire returns.
 */
#include "entities/triggers/heavy_step_trigger.h"

#include "entities/character/character_base.h"

void HeavyStepTrigger::Fire() {
  if (fired) return;
  fired = true;
  armed = false;
  ShowPopup(BuffPopup);
  BuffCurrentPlayer("heavy steps", &CharacterBase::ApplyHeavySteps, &CharacterBase::RemoveHeavySteps);
  Sink();
}
