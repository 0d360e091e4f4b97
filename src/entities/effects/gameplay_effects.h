#pragma once
// The scene's shared presentation effects of play, as far as the goal reaches them: the HUD counter nudge.
#include "engine/object/mono_behaviour.h"

class GameplayEffects : public engine::MonoBehaviour {
  ENGINE_OBJECT(GameplayEffects, engine::MonoBehaviour)

  // The last one to wake; nothing clears it.
  static engine::Ref<GameplayEffects> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<GameplayEffects>(this); }

  // Nudges the HUD counter after a coin or score gain shown in play.
  void BumpCounter() {}

 private:
  inline static engine::Ref<GameplayEffects> instance_;
};
