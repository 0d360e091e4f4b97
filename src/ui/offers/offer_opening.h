#pragma once
// What both offer openers do: whether the roll lets a ready video pay, then the offer written for its
// screen and the screen shown.
#include <string>

#include "engine/clr/log.h"
#include "engine/services/advertisement.h"
#include "services/ads/rewarded_ads_manager.h"
#include "ui/navigator/screen_navigator.h"

namespace offer_opening {

inline bool VideoMayPay(int roll, int limit) {
  return roll < limit && engine::Advertisement::IsReady(RewardedAdsManager::Placement);
}

// Writes the screen's state and shows it; an index its panel does not author opens nothing.
template <class Panel>
bool OpenOffer(ScreenId screen, bool ads, int index) {
  engine::Ref<Panel> panel = Panel::Instance();
  if (panel != nullptr && !panel->IsOfferIndex(index)) {
    engine::Debug::LogError(Panel::StaticType().name + ": no offer " + std::to_string(index) + "; nothing opens");
    return false;
  }
  Panel::Offer().adsFlag = ads;
  Panel::Offer().offerIndex = index;
  ScreenNavigator::Instance()->Show(screen);
  return true;
}

}  // namespace offer_opening
