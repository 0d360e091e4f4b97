#pragma once
// Stand-in for the scene's light controller (the lights issue finishes it): the track asks it for the
// preset of a theme tier when a track starts, and the checkpoint jump for a preset by index.
#include "engine/object/mono_behaviour.h"

class LightController : public engine::MonoBehaviour {
  ENGINE_OBJECT(LightController, engine::MonoBehaviour)

 public:
  // The scene's controller; none without one.
  static engine::Ref<LightController> Instance() { return instance_; }

  // The tier last asked for, -1 before any.
  int appliedTier = -1;
  // The preset index last asked for, -1 before any.
  int appliedPreset = -1;

  void Awake() override { instance_ = engine::Ref<LightController>(this); }
  void ApplyTierPreset(int tier) { appliedTier = tier; }
  void ApplyPreset(int index) { appliedPreset = index; }

 private:
  inline static engine::Ref<LightController> instance_;
};
