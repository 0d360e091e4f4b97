#include "ui/menu/ad_continue_button.h"

#include "core/session/run_session.h"
#include "engine/clr/log.h"
#include "services/ads/rewarded_ads_manager.h"
#include "ui/menu/menu_targets.h"
#include "ui/navigator/screen_navigator.h"

void AdContinueButton::OnClick() {
  if (RewardedAdsManager::Instance() == nullptr) MenuTargets::Missing("RewardedAdsManager", "AdContinueButton");
  // The video would be shown with OnAdWatched as its reward.
  engine::Debug::LogWarning("AdContinueButton: the rewarded ads manager cannot show a video for a reward");
}

void AdContinueButton::OnAdWatched() {
  ScreenNavigator::Instance()->Back();
  RunSession::Instance()->Continue();
}
