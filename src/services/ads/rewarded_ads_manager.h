#pragma once
// The scene's rewarded-video gate, as far as the run session reaches it. No ad module is reached yet, so
// no video is ever ready: only the scene switch that allows a video without one answers yes.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class RewardedAdsManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(RewardedAdsManager, engine::MonoBehaviour)

  bool alwaysAllowA = false;
  bool alwaysAllowB = false;

  static engine::Ref<RewardedAdsManager> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<RewardedAdsManager>(this); }

  // A video is ready, or alwaysAllowB is set.
  bool CanShowAd() const { return alwaysAllowB; }

  static void Describe(engine::TypeBuilder<RewardedAdsManager>& t) {
    t.Field("alwaysAllowA", &RewardedAdsManager::alwaysAllowA).Field("alwaysAllowB", &RewardedAdsManager::alwaysAllowB);
  }

 private:
  inline static engine::Ref<RewardedAdsManager> instance_;
};
