#pragma once
// The scene's way to a rewarded video of the engine's ad module. A caller asks for a video for 100 coins,
// for a callback of its own (a continue, a boost, a revive) or for nothing; only a video watched to the
// end rewards. A request is kept only once its video has started and is given up when the result
// arrives, so a later request can never take over an earlier video's reward; every callback is bound to
// its owner and never runs once the owner is gone. A caller with a fallback hears of a video that was
// skipped, failed or could not start.
#include <functional>
#include <optional>
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/services/ad_provider.h"

class RewardedAdsManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(RewardedAdsManager, engine::MonoBehaviour)

 public:
  enum Purpose : int { Coins = 0, NoReward = 1, CallerCallback = 3 };
  static inline const std::string Placement = "rewardedVideo";

  // A callback that runs only while its owner lives.
  struct OwnedCallback {
    engine::Ref<engine::Object> owner;
    std::function<void()> fn;
    void operator()() const {
      if (fn && owner != nullptr) fn();
    }
  };

  // A development switch; nothing consults it.
  bool alwaysAllowA = false;
  // CanShowAd answers yes even without a ready video.
  bool alwaysAllowB = false;
  // The request of the video showing now: what its end pays, the caller's callback and what runs after
  // any finished video. Empty while no video of this manager shows.
  int purpose = Coins;
  OwnedCallback callback;
  OwnedCallback afterShow;

  static engine::Ref<RewardedAdsManager> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<RewardedAdsManager>(this); }

  // A video is ready, or alwaysAllowB is set.
  bool CanShowAd() const;
  bool ShowingVideo() const { return pending_; }
  // Each answers whether a video started. `otherwise` (bound to the same owner) hears a skipped or
  // failed video, and a request whose video could not start, which it hears at once.
  bool ShowForCoins();
  bool ShowForCoins(OwnedCallback after);
  bool ShowForCallback(OwnedCallback reward, OwnedCallback otherwise = {});
  bool ShowWithoutReward();
  // The ad module's result: 0 failed, 1 skipped, 2 finished.
  void HandleShowResult(int result);

  static void Describe(engine::TypeBuilder<RewardedAdsManager>& t) {
    t.Field("alwaysAllowA", &RewardedAdsManager::alwaysAllowA).Field("alwaysAllowB", &RewardedAdsManager::alwaysAllowB);
  }

 private:
  bool Request(int newPurpose, OwnedCallback reward, OwnedCallback after, OwnedCallback otherwise);

  bool pending_ = false;
  OwnedCallback otherwise_;
  inline static engine::Ref<RewardedAdsManager> instance_;
};
