#pragma once
// The continue screen's countdown, as far as the game-over path reaches it: it is begun. The five
// seconds, the video option and the final game over when it runs out come with the continue offer.
#include "engine/object/mono_behaviour.h"

class ContinueCountdown : public engine::MonoBehaviour {
  ENGINE_OBJECT(ContinueCountdown, engine::MonoBehaviour)

  int beginCount = 0;

  static engine::Ref<ContinueCountdown> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<ContinueCountdown>(this); }

  void Begin() { ++beginCount; }

 private:
  inline static engine::Ref<ContinueCountdown> instance_;
};
