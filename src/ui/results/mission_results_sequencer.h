#pragma once
// The end-of-run walk over the mission cards, as far as the run session reaches it. Without cards the
// walk is over at its first step, so it goes straight on to the run summary; the cards come with the
// mission results.
#include "engine/object/mono_behaviour.h"

class MissionResultsSequencer : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionResultsSequencer, engine::MonoBehaviour)

  int step = 0;

  static engine::Ref<MissionResultsSequencer> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<MissionResultsSequencer>(this); }

  void Step();

 private:
  inline static engine::Ref<MissionResultsSequencer> instance_;
};
