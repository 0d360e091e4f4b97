/*
 * Holds one power-up and spends it on request. UsePowerUp asks it whether it can act, activates
 * it, raises the bus event, reports the use to analytics and then empties the slot. A refusal
 * keeps the power-up held and only wiggles the icon.
 */
#include "entities/powerups/power_up_slot.h"

#include "core/events/event_bus.h"
#include "core/events/game_event_id.h"
#include "core/session/run_analytics.h"
#include "core/session/run_session.h"
#include "engine/clr/log.h"
#include "entities/effects/screen_hooks.h"
#include "entities/player/worn_costume.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"

namespace {

void ReportUse(int kind) {
  const std::string name = PowerUpTrigger::KindName(kind);
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(RunAnalytics::RunCategory, RunAnalytics::PowerUpAction, name, 1);
  AnalyticsValues values;
  values.Set(RunAnalytics::PowerUpKey, name);
  engine::Ref<RunSession> session = RunSession::Instance();
  // Without a session the coin count and total are reported as 0.
  values.Set(RunAnalytics::CoinCountKey, session != nullptr ? session->Stats()->coinCount : 0);
  values.Set(RunAnalytics::TotalKey, session != nullptr ? session->Stats()->total : 0);
  values.Set(RunAnalytics::CostumeKey, WornCostumeId());
  Analytics::CustomEvent(RunAnalytics::PowerUpAction, values);
}

}  // namespace

void PowerUpSlot::Awake() {
  instance_ = engine::Ref<PowerUpSlot>(this);
  // Drops earlier listeners, so a listener must subscribe after this wake.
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
  ReportUse(held->Kind());
  // Emptied only after the kind has been reported, and before the change event, so listeners find
  // the slot empty.
  held = nullptr;
  RaiseChanged();
  return true;
}

void PowerUpSlot::ResetClassWide() {
  instance_ = nullptr;
  changed_.Clear();
}
