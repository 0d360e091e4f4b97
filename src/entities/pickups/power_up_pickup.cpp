#include "entities/pickups/power_up_pickup.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/math/random.h"
#include "entities/effects/screen_hooks.h"
#include "entities/pickups/pickup_bounce.h"
#include "entities/powerups/chunk_effect_power_up.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/powerups/spawn_power_up.h"
#include "entities/powerups/time_slow_power_up.h"

using engine::Ref;

namespace {
constexpr int KindCount = 5;
// Random mode never draws the time slow.
constexpr int RandomKindCount = 4;
constexpr int RandomAmount = 12;
}  // namespace

void PowerUpPickup::Start() {
  if (fixedKind) {
    if (powerUpKind == -1) powerUpKind = engine::Random::Range(0, KindCount);
    AddPowerUp(powerUpKind, powerUpAmount);
    return;
  }
  const int r = engine::Random::Range(0, 100);
  if (RandomChance >= r) {
    AddPowerUp(engine::Random::Range(0, RandomKindCount), RandomAmount);
  } else {
    gameObject()->SetActive(false);
  }
}

Ref<PowerUpTrigger> PowerUpPickup::AddPowerUp(int kind, int value) {
  Ref<PowerUpTrigger> powerUp;
  switch (static_cast<PowerUpKind>(kind)) {
    case PowerUpKind::Invisibility: powerUp = gameObject()->AddComponent<InvisibilityPowerUp>(); break;
    case PowerUpKind::Clone: powerUp = gameObject()->AddComponent<ClonePowerUp>(); break;
    case PowerUpKind::ChunkEffect: powerUp = gameObject()->AddComponent<ChunkEffectPowerUp>(); break;
    case PowerUpKind::Spawn: powerUp = gameObject()->AddComponent<SpawnPowerUp>(); break;
    case PowerUpKind::TimeSlow: powerUp = gameObject()->AddComponent<TimeSlowPowerUp>(); break;
    default:
      engine::Debug::LogError("PowerUpPickup: no power-up of kind " + std::to_string(kind));
      return {};
  }
  powerUp->ownerPickup = Ref<PowerUpPickup>(this);
  if (kind == 0 || kind == 1 || kind == 4) powerUp->amount = value;
  return powerUp;
}

void PowerUpPickup::Collect(Ref<PowerUpTrigger> powerUp) {
  Ref<PowerUpPickup> self(this);
  pickup_bounce::Play(gameObject(), collectClip, [self, powerUp] {
    if (self != nullptr) self->HandOver(powerUp);
  });
  EventBus::Instance()->Raise(GameEventId::PowerUpCollected);
}

void PowerUpPickup::HandOver(const Ref<PowerUpTrigger>& powerUp) {
  Ref<SoundManager> sound = SoundManager::Instance();
  pickup_bounce::PlayAward(collectEffect, sound != nullptr ? sound->powerUpClip : Ref<engine::AudioClip>());
  if (Ref<PowerUpSlot> slot = PowerUpSlot::Instance(); slot != nullptr) {
    slot->SetPowerUp(powerUp);
  } else {
    engine::Debug::LogError("PowerUpPickup: there is no power-up slot to take the power-up");
  }
  pickup_bounce::FlyTo(gameObject(), ScreenHooks::PowerUpIconTarget());
}
