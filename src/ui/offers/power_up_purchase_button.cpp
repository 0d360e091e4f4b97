/*
 * Sells one power-up for coins at the press of a button. Buy first checks the screen, the balance,
 * the slot and the type, then creates the power-up and pays; the payment is the last step that can
 * refuse. Only after it does anything the player notices happen: the slot is filled, the screen
 * goes back and Report announces the sale.
 */
#include "ui/offers/power_up_purchase_button.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "entities/powerups/power_up_factory.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/triggers/random_child_activator.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/hud/coin_shortage_shake.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/offers/offer_analytics.h"

using engine::Ref;

// The label is written once, so a price changed after Start does not show up in it.
void PowerUpPurchaseButton::Start() {
  if (priceText != nullptr) priceText->text = std::to_string(price);
}

bool PowerUpPurchaseButton::OnCurrentScreen() const {
  Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
  // The value current is used as an index into panels, so anything outside 0 to Count() - 1 is
  // turned away before the lookup.
  if (navigator == nullptr || navigator->current < 0 || navigator->current >= navigator->panels.Count()) return false;
  Ref<ScreenPanel> panel = navigator->panels[navigator->current];
  // The button counts whether it sits on the panel's own object or somewhere below it.
  return panel != nullptr && (panel->transform() == transform() || transform()->IsChildOf(panel->transform()));
}

void PowerUpPurchaseButton::Buy() {
  if (!OnCurrentScreen()) {
    engine::Debug::Log("PowerUpPurchaseButton: not on the current screen; the press is ignored");
    return;
  }
  engine::Ptr<PlayerProgress> progress = PlayerProgress::Instance();
  if (progress->Coins() < price) {
    if (Ref<CoinShortageShake> shake = CoinShortageShake::Instance(); shake != nullptr) shake->Shake();
    return;
  }
  Ref<PowerUpSlot> slot = PowerUpSlot::Instance();
  if (slot == nullptr || !power_up_factory::IsKind(powerUpType)) {
    engine::Debug::LogError(slot == nullptr ? std::string("PowerUpPurchaseButton: no power-up slot; nothing is bought")
                                            : "PowerUpPurchaseButton: no power-up of type " + std::to_string(powerUpType) +
                                                  "; nothing is bought");
    return;
  }
  // Created ahead of the payment so that paid coins always have a power-up to go with them; if
  // SpendCoins refuses, the unused object is destroyed.
  Ref<PowerUpTrigger> powerUp = power_up_factory::Create(powerUpType, "PowerUpPurchaseButton");
  if (!progress->SpendCoins(price, OfferAnalytics::PurchaseSpendingTag)) {
    engine::Object::Destroy(Ref<engine::Object>(powerUp->gameObject()));
    return;
  }
  RandomChildActivator::UsePending();
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(sound->powerUpClip);
  slot->SetPowerUp(powerUp);
  ScreenNavigator::Instance()->Back();
  Report();
}

// Called only after a completed sale. The IsKind check in Buy has already passed by then, so the
// cast to PowerUpKind and the KindName lookup work on a known type.
void PowerUpPurchaseButton::Report() const {
  auto table = engine::MakePlain<ParamTable>();
  table->Set(EventKeys::PowerUpType, static_cast<PowerUpKind>(powerUpType));
  table->Set(EventKeys::Price, price);
  EventBus::Instance()->Raise(GameEventId::PowerUpBought, table);
  const std::string name = PowerUpTrigger::KindName(powerUpType);
  if (Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(OfferAnalytics::CoinsSpentCategory, OfferAnalytics::PowerUpBoughtAction, name, price);
  AnalyticsValues values;
  values.Set(OfferAnalytics::ItemKey, name);
  values.Set(OfferAnalytics::PriceKey, price);
  Analytics::CustomEvent(OfferAnalytics::PowerUpBoughtAction, values);
}
