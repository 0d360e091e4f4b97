#pragma once
// Slides one mission card of the results walk: parked at x -600, shown at 0, gone at 600. Its claim
// button holds the walk while the card pays out, then slides the card away.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "progression/missions/mission_panel.h"

class MissionCardSlider : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionCardSlider, engine::MonoBehaviour)

 public:
  static constexpr float kParkedX = -600.0f;
  static constexpr float kShownX = 0.0f;
  static constexpr float kGoneX = 600.0f;
  // A claimed card stays this long at the centre before it goes.
  static constexpr float kClaimShowSeconds = 2.0f;

  engine::Ref<MissionPanel> card;
  engine::Ref<engine::AudioClip> slideInClip;
  engine::Ref<engine::AudioClip> slideOutClip;
  int tweenId = -1;

  void Park();
  // Hides the card and puts it at the parked x, keeping its y and z.
  static void ParkCard(const engine::Ref<MissionPanel>& card);
  // Brings the card back to the centre over 0.15 s, claims its reward there, then calls `claimed`.
  static void CentreAndClaim(const engine::Ref<MissionPanel>& card, std::function<void()> claimed);
  void SlideIn();
  void SlideOut();
  void Claim();

  static void Describe(engine::TypeBuilder<MissionCardSlider>& t);
};
