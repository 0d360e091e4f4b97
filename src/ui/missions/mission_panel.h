#pragma once
// Stand-in for the mission card: the slot it shows, its completion clip (whose length times the card's
// animations) and the calls the results walk and the banner make, counted. Its texts, bar, effects and
// reward claim come with the mission panel.
#include "engine/audio/audio_clip.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class MissionPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionPanel, engine::MonoBehaviour)

 public:
  engine::Ref<engine::AudioClip> completionClip;
  int slot = 1;

  int refreshCount = 0;
  int textUpdateCount = 0;
  int claimCount = 0;

  void RefreshAnimated() { ++refreshCount; }
  void UpdateTexts() { ++textUpdateCount; }
  void ClaimReward() { ++claimCount; }

  static void Describe(engine::TypeBuilder<MissionPanel>& t) {
    t.Field("completionClip", &MissionPanel::completionClip).Field("slot", &MissionPanel::slot);
  }
};
