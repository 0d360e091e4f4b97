#pragma once
// One mission slot on a card: the mission's description and time left, a progress bar that fills with a
// completion effect, and the reward claim. The claim credits the whole reward at once; the coins that
// clink in one by one afterwards are only its show, so nothing the player is owed waits on a timer.
#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/lens_flare.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/missions/mission.h"

class MissionPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionPanel, engine::MonoBehaviour)

 public:
  // Before the mission's time left on `timeLeftText`.
  static inline const std::string TimeLeftPrefix = "Time left: ";
  static constexpr float CoinSoundGap = 0.1f;
  static constexpr float PayoutTime = 1.5f;
  static constexpr float FlarePeak = 0.45f;

  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::GameObject> completedObject;
  // Its length is the duration of every bar tween.
  engine::Ref<engine::AudioClip> completionClip;
  engine::Ref<engine::Text> timeLeftText;
  engine::Ptr<Mission> mission;
  // 1 the first four-hour mission, 2 the second, 3 the weekly one.
  int slot = 1;
  float displayedProgress = 0;
  float shakeDuration = 0.05f;
  int shakeTweenId = 0;
  float lastCoinSoundTime = 0;
  engine::Ref<engine::GameObject> flareObject;
  engine::Ref<engine::GameObject> rewardObject;
  engine::Ref<engine::ParticleSystem> rewardParticles;
  engine::Ref<engine::LensFlare> rewardFlare;

  // Hides the completed mark before any refresh can run.
  void Awake() override;

  void RefreshAnimated() { Refresh(false); }
  // The bar and the completion state of the slot's mission; silent plays no completion effect.
  void Refresh(bool silent);
  void UpdateTexts();
  // Claims a complete, unclaimed mission's reward; anything else is refused with a sound and a shake.
  void ClaimReward();

  void PayOneCoin();
  void EndPayout();
  void SetProgressBar(float value);
  void SetFlareBrightness(float value);
  void ShowCompleted();

  static void Describe(engine::TypeBuilder<MissionPanel>& t);

 private:
  // The slot's mission from the manager into `mission`; false when there is none.
  bool FetchMission();
  void PlayCompletionEffect();
  void Payout(int amount);
  void Refuse();
  float BarValue() const;
  float BarTweenTime() const;
};
