/*
 * Finds the light controller at start and applies the preset chosen by index, or logs an error
 * naming its object when there is none.
 */
#include "entities/scene/light_preset_trigger.h"

#include "engine/clr/log.h"
#include "engine/object/game_object.h"
#include "world/lights/light_controller.h"

void LightPresetTrigger::Start() {
  engine::Ref<LightController> lights = LightController::Instance();
  if (lights == nullptr) {
    engine::Debug::LogError("LightPresetTrigger: no light controller in the scene for " + gameObject()->name());
    return;
  }
  lights->ApplyPreset(presetIndex);
}
