/*
 * Hands out the boost offer: Grant checks the entry, the slot and the type, builds the power-up,
 * takes the coins if asked, and only then fills the slot and leaves the screen.
 */
#include "ui/offers/boost_offer_panel.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "core/progress/player_progress.h"
#include "entities/powerups/power_up_factory.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/triggers/random_child_activator.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/offers/offer_analytics.h"

using engine::Ref;

bool BoostOfferPanel::Grant(bool paid) {
  const int index = State().offerIndex;
  if (!IsOfferIndex(index) || offers[index] == nullptr) {
    CloseOffer(NoOffer());
    return false;
  }
  const int type = offers[index]->powerUpType;
  Ref<PowerUpSlot> slot = PowerUpSlot::Instance();
  if (slot == nullptr || !power_up_factory::IsKind(type)) {
    CloseOffer(slot == nullptr ? std::string("no power-up slot") : "no power-up of type " + std::to_string(type));
    return false;
  }
  // Built before the coins go, so a refused payment has only this object to undo; nothing is spent
  // and the slot stays untouched.
  Ref<PowerUpTrigger> powerUp = power_up_factory::Create(type, "BoostOfferPanel");
  if (paid && !PlayerProgress::Instance()->SpendCoins(price, OfferAnalytics::OfferSpendingTag)) {
    engine::Object::Destroy(Ref<engine::Object>(powerUp->gameObject()));
    ShakeCoins();
    return false;
  }
  slot->SetPowerUp(powerUp);
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(sound->powerUpClip);
  RandomChildActivator::UsePending();
  // Apply does not check the screen before granting, so Back must not run when another screen is
  // current.
  if (OnOwnScreen()) ScreenNavigator::Instance()->Back();
  ReportApplied();
  return true;
}
