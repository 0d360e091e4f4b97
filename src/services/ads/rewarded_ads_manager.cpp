/*
 * The three kinds of Show call funnel into Request, which asks the ad module for a video and
 * stores the purpose and callbacks only once one has started. HandleShowResult later takes that
 * stored request out and settles it by the result. pending_ links the two: a started video sets it
 * and its result clears it, so one request is settled once.
 */
#include "services/ads/rewarded_ads_manager.h"

#include <utility>

#include "core/constants/game_constants.h"
#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "engine/services/advertisement.h"

using engine::Debug;

// With alwaysAllowB set, a yes here can still be followed by a Show call that returns false.
bool RewardedAdsManager::CanShowAd() const { return engine::Advertisement::IsReady(Placement) || alwaysAllowB; }

bool RewardedAdsManager::ShowForCoins() { return Request(Coins, {}, {}, {}); }

bool RewardedAdsManager::ShowForCoins(OwnedCallback after) { return Request(Coins, {}, std::move(after), {}); }

bool RewardedAdsManager::ShowForCallback(OwnedCallback reward, OwnedCallback otherwise) {
  return Request(CallerCallback, std::move(reward), {}, std::move(otherwise));
}

bool RewardedAdsManager::ShowWithoutReward() { return Request(NoReward, {}, {}, {}); }

bool RewardedAdsManager::Request(int newPurpose, OwnedCallback reward, OwnedCallback after, OwnedCallback otherwise) {
  // The result may arrive after this manager is destroyed; the weak check in the lambda then drops
  // it.
  engine::Ref<RewardedAdsManager> self(this);
  // A video of ours still showing makes the module refuse, so its request is never overwritten.
  const bool started = engine::Advertisement::Show(Placement, {[self](engine::ShowResult result) {
                                                     if (self != nullptr) self->HandleShowResult(static_cast<int>(result));
                                                   }});
  if (!started) {
    Debug::Log("RewardedAdsManager: no video could start");
    // Runs before the return, and the stored fields stay untouched, so a refused request leaves a
    // showing video's request intact.
    otherwise();
    return false;
  }
  pending_ = true;
  purpose = newPurpose;
  callback = std::move(reward);
  afterShow = std::move(after);
  otherwise_ = std::move(otherwise);
  return true;
}

void RewardedAdsManager::HandleShowResult(int result) {
  if (!pending_) {
    Debug::Log("RewardedAdsManager: a video result with no request waiting; ignored");
    return;
  }
  const int paid = purpose;
  // The request is moved out and the fields reset before any callback runs, so a callback that
  // asks for another video does not have its new request wiped here.
  const OwnedCallback reward = std::exchange(callback, {});
  const OwnedCallback after = std::exchange(afterShow, {});
  const OwnedCallback otherwise = std::exchange(otherwise_, {});
  pending_ = false;
  purpose = Coins;
  switch (static_cast<engine::ShowResult>(result)) {
    case engine::ShowResult::Finished:
      Debug::Log("RewardedAdsManager: the video was watched to the end");
      if (paid == CallerCallback) reward();
      else if (paid == NoReward) Debug::LogError("RewardedAdsManager: a video was shown without a reward");
      else if (paid == Coins) PlayerProgress::Instance()->AddCoins(GameConstants::adRewardCoins);
      after();
      return;
    case engine::ShowResult::Skipped:
      Debug::Log("RewardedAdsManager: the video was skipped");
      break;
    // Takes in the failed result and any number outside the enum.
    default:
      Debug::Log("RewardedAdsManager: the video failed");
      break;
  }
  otherwise();
}
