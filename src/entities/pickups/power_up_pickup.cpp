/*
 * Decides at Start whether this object carries a power-up and of which kind, and links the added
 * trigger back to this pickup. Collect receives that trigger, plays the bounce and keeps the
 * trigger in the callback, so HandOver can give it to the slot when the bounce ends.
 */
#include "entities/pickups/power_up_pickup.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/math/random.h"
#include "entities/effects/screen_hooks.h"
#include "entities/pickups/pickup_bounce.h"
#include "entities/powerups/power_up_factory.h"
#include "entities/powerups/power_up_slot.h"

using engine::Ref;

namespace {
constexpr int KindCount = 5;
// Random mode never draws the time slow.
constexpr int RandomKindCount = 4;
constexpr int RandomAmount = 12;
}  // namespace

void PowerUpPickup::Start() {
  if (fixedKind) {
    // The upper bound is exclusive, so this draws 0 to 4; the result replaces the -1 in the field.
    if (powerUpKind == -1) powerUpKind = engine::Random::Range(0, KindCount);
    AddPowerUp(powerUpKind, powerUpAmount);
    return;
  }
  const int r = engine::Random::Range(0, 100);
  // Draws 0 to 25 keep the pickup, 26 of the 100 possible; a draw of 26 already deactivates it.
  if (RandomChance >= r) {
    AddPowerUp(engine::Random::Range(0, RandomKindCount), RandomAmount);
  } else {
    gameObject()->SetActive(false);
  }
}

Ref<PowerUpTrigger> PowerUpPickup::AddPowerUp(int kind, int value) {
  Ref<PowerUpTrigger> powerUp = power_up_factory::Add(*gameObject().Get(), kind, value, "PowerUpPickup");
  if (powerUp != nullptr) powerUp->ownerPickup = Ref<PowerUpPickup>(this);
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
  // Without a sound manager the empty clip goes unused, since PlayAward then plays no sound.
  pickup_bounce::PlayAward(collectEffect, sound != nullptr ? sound->powerUpClip : Ref<engine::AudioClip>());
  if (Ref<PowerUpSlot> slot = PowerUpSlot::Instance(); slot != nullptr) {
    slot->SetPowerUp(powerUp);
  } else {
    engine::Debug::LogError("PowerUpPickup: there is no power-up slot to take the power-up");
  }
  pickup_bounce::FlyTo(gameObject(), ScreenHooks::PowerUpIconTarget());
}
