#pragma once
// Stand-in for the coin display's shake when a price cannot be paid (the HUD issue builds its motion and
// clip): it counts the shakes asked for.
#include "engine/object/mono_behaviour.h"

class CoinShortageShake : public engine::MonoBehaviour {
  ENGINE_OBJECT(CoinShortageShake, engine::MonoBehaviour)

 public:
  static engine::Ref<CoinShortageShake> Instance() { return instance_; }

  int shakeCount = 0;

  void Awake() override { instance_ = engine::Ref<CoinShortageShake>(this); }
  void Shake() { ++shakeCount; }

 private:
  inline static engine::Ref<CoinShortageShake> instance_;
};
