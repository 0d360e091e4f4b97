#pragma once
// The end-of-run walk over the three mission cards on the results screen: each card slides in and stays
// 2 s, or 5 s when its mission is done and unclaimed so the player can claim it; after the weekly card
// the run summary shows. The walk runs once per results screen: `step` only goes up.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "ui/results/mission_card_slider.h"

class MissionResultsSequencer : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionResultsSequencer, engine::MonoBehaviour)

 public:
  static constexpr float kCardSeconds = 2.0f;
  static constexpr float kClaimableSeconds = 5.0f;
  static constexpr float kAfterClaimSeconds = 3.0f;

  // The first and the second four-hour mission, then the weekly one.
  std::vector<engine::Ref<MissionCardSlider>> cards;
  engine::Ref<engine::GameObject> endlessObject;
  engine::Ref<engine::GameObject> levelObject;
  int step = 0;

  static engine::Ref<MissionResultsSequencer> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<MissionResultsSequencer>(this); }
  void Start() override;

  void Step();
  // A claim holds the walk: the next step comes 3 s from now.
  void Reschedule();

  static void Describe(engine::TypeBuilder<MissionResultsSequencer>& t);

 private:
  engine::Ref<MissionCardSlider> Card(int index) const;

  inline static engine::Ref<MissionResultsSequencer> instance_;
};
