/*
 * Opens the revive offer at the wanted index or at OfferCap, whichever is lower; with only lesson
 * 2 seen, a wanted 2 opens offer 1.
 */
#include "ui/offers/revive_offer_opener.h"

#include <algorithm>

#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "engine/persist/player_prefs.h"
#include "ui/offers/offer_opening.h"
#include "ui/offers/revive_offer_panel.h"

int ReviveOfferOpener::OfferCap() {
  // Lesson 2 is asked first, so lesson 3 alone still gives 0.
  if (engine::PlayerPrefs::GetInt(PreferenceKey::LessonFlag(2), 0) == 0) return 0;
  return engine::PlayerPrefs::GetInt(PreferenceKey::LessonFlag(3), 0) == 0 ? 1 : 2;
}

bool ReviveOfferOpener::Open(int roll, int wanted) {
  return offer_opening::OpenOffer<ReviveOfferPanel>(
      ScreenId::ReviveOffer, offer_opening::VideoMayPay(roll, GameConstants::reviveOfferLimit),
      std::min(wanted, OfferCap()));
}
