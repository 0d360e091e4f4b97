#pragma once
// Stand-in for the coin display's shake when a price cannot be paid (the HUD issue builds its motion and
// clip): the call is all there is.
#include "engine/object/mono_behaviour.h"

class CoinShortageShake : public engine::MonoBehaviour {
  ENGINE_OBJECT(CoinShortageShake, engine::MonoBehaviour)

 public:
  static engine::Ref<CoinShortageShake> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<CoinShortageShake>(this); }
  void Shake() {}

 private:
  inline static engine::Ref<CoinShortageShake> instance_;
};
