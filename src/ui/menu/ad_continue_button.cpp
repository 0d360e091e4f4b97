/*
 * Requests a rewarded video and leaves the rest to its callback: the click itself neither changes
 * the screen nor continues the run. The callback steps back first, then continues the session.
 */
#include "ui/menu/ad_continue_button.h"

#include "core/session/run_session.h"
#include "services/ads/rewarded_ads_manager.h"
#include "ui/menu/menu_targets.h"
#include "ui/navigator/screen_navigator.h"

void AdContinueButton::OnClick() {
  engine::Ref<RewardedAdsManager> ads = RewardedAdsManager::Instance();
  if (ads == nullptr) MenuTargets::Missing("RewardedAdsManager", "AdContinueButton");
  engine::Ref<AdContinueButton> self(this);
  ads->ShowForCallback({self, [self] { self->OnAdWatched(); }});
}

void AdContinueButton::OnAdWatched() {
  ScreenNavigator::Instance()->Back();
  RunSession::Instance()->Continue();
}
