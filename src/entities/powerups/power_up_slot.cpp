#include "entities/powerups/power_up_slot.h"

#include "core/events/event_bus.h"
#include "core/events/game_event_id.h"
#include "engine/clr/log.h"
#include "entities/effects/screen_hooks.h"

void PowerUpSlot::Awake() {
  instance_ = engine::Ref<PowerUpSlot>(this);
  changed_.Clear();
}

void PowerUpSlot::SetPowerUp(engine::Ref<PowerUpTrigger> powerUp) {
  held = std::move(powerUp);
  RaiseChanged();
}

bool PowerUpSlot::UsePowerUp() {
  if (held == nullptr) {
    engine::Debug::LogError("PowerUpSlot: no power-up is held");
    return false;
  }
  if (!held->CanUse()) {
    ScreenHooks::WigglePowerUpIcon();
    return false;
  }
  held->Activate();
  EventBus::Instance()->Raise(GameEventId::PowerUpUsed);
  held = nullptr;
  RaiseChanged();
  return true;
}

void PowerUpSlot::ResetClassWide() {
  instance_ = nullptr;
  changed_.Clear();
}
