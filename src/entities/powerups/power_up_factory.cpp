/*
 * Turns a kind number into the matching power-up component on a game object. Create checks the
 * kind before it makes a scene object and then hands over to Add, so a bad kind leaves no empty
 * object behind.
 */
#include "entities/powerups/power_up_factory.h"

#include <string>

#include "core/constants/game_constants.h"
#include "engine/clr/log.h"
#include "entities/powerups/chunk_effect_power_up.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/spawn_power_up.h"
#include "entities/powerups/time_slow_power_up.h"

namespace power_up_factory {
namespace {
engine::Ref<PowerUpTrigger> NoKind(int kind, const char* who) {
  engine::Debug::LogError(std::string(who) + ": no power-up of kind " + std::to_string(kind));
  return {};
}
}  // namespace

// A kind added after TimeSlow is refused here until this bound moves, and Add needs its own case
// for it.
bool IsKind(int kind) { return kind >= 0 && kind <= static_cast<int>(PowerUpKind::TimeSlow); }

engine::Ref<PowerUpTrigger> Add(engine::GameObject& go, int kind, int amount, const char* who) {
  engine::Ref<PowerUpTrigger> powerUp;
  switch (static_cast<PowerUpKind>(kind)) {
    case PowerUpKind::Invisibility: powerUp = go.AddComponent<InvisibilityPowerUp>(); break;
    case PowerUpKind::Clone: powerUp = go.AddComponent<ClonePowerUp>(); break;
    case PowerUpKind::ChunkEffect: powerUp = go.AddComponent<ChunkEffectPowerUp>(); break;
    case PowerUpKind::Spawn: powerUp = go.AddComponent<SpawnPowerUp>(); break;
    case PowerUpKind::TimeSlow: powerUp = go.AddComponent<TimeSlowPowerUp>(); break;
    default: return NoKind(kind, who);
  }
  // The amount passed for kinds 2 and 3 is dropped, and they keep the one they were built with.
  if (kind == 0 || kind == 1 || kind == 4) powerUp->amount = amount;
  return powerUp;
}

engine::Ref<PowerUpTrigger> Create(int kind, const char* who) {
  if (!IsKind(kind)) return NoKind(kind, who);
  return Add(*engine::GameObject::Create("BoughtPowerUp").Get(), kind, GameConstants::powerUpAmount, who);
}

}  // namespace power_up_factory
