/*
 * Acts on whichever player is current at the moment of the call; the reveal and the dressing throw
 * when there is none. WearAndStore builds on Dress, while Report stands apart and is left to the
 * caller.
 */
#include "ui/costumes/costume_wearing.h"

#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "core/session/run_analytics.h"
#include "engine/persist/player_prefs.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/player/player_character.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/menu/menu_analytics.h"
#include "world/grid/grid_entity.h"

namespace CostumeWearing {
namespace {

engine::Ref<PlayerCharacter> CurrentPlayer() {
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) engine::ThrowNullReference();
  return player;
}

}  // namespace

void PlayRevealAtPlayer() {
  const engine::Vector3 at = CurrentPlayer()->transform()->position();
  engine::Ref<GameplayEffects> effects = GameplayEffects::Instance();
  if (effects == nullptr) engine::ThrowNullReference();
  effects->PlayRevealEffectAt(at.x, at.y + GridEntity::CellSize.y * 0.5f, at.z);
}

void Dress(const engine::Ref<CostumeVariant>& costume) {
  engine::Ref<PlayerCharacter> player = CurrentPlayer();
  // Hiding comes before showing, so putting on the costume already worn hides it and shows it
  // again; the other way round it would end up hidden.
  if (player->wornItem != nullptr) player->wornItem->gameObject()->SetActive(false);
  player->wornItem = costume;
  costume->gameObject()->SetActive(true);
}

void WearAndStore(const engine::Ref<CostumeVariant>& costume) {
  // Dressing first means that a missing player throws before the stored choice is changed.
  Dress(costume);
  engine::PlayerPrefs::SetString(PreferenceKey::SelectedCostume, costume->itemName);
}

void Report(const std::string& action, const std::string& itemId) {
  // The tracker is optional, but the custom event below is sent either way and reads the coin
  // balance from PlayerProgress.
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(Category, action, itemId, 1);
  AnalyticsValues values;
  values.Set(RunAnalytics::CostumeKey, itemId);
  values.Set(MenuAnalytics::CoinBalanceKey, PlayerProgress::Instance()->Coins());
  Analytics::CustomEvent(action, values);
}

}  // namespace CostumeWearing
