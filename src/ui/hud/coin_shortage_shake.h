#pragma once
// Shakes the coin display when a price cannot be paid: every call plays the interface clip, but a shake
// still running is not started again.
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class CoinShortageShake : public engine::MonoBehaviour {
  ENGINE_OBJECT(CoinShortageShake, engine::MonoBehaviour)

 public:
  engine::Ref<engine::GameObject> target;
  float shakeTime = 0.05f;
  int tweenId = -1;

  static engine::Ref<CoinShortageShake> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<CoinShortageShake>(this); }
  void Shake();

  static void Describe(engine::TypeBuilder<CoinShortageShake>& t) {
    t.Field("target", &CoinShortageShake::target)
        .Field("shakeTime", &CoinShortageShake::shakeTime)
        .Field("tweenId", &CoinShortageShake::tweenId);
  }

 private:
  inline static engine::Ref<CoinShortageShake> instance_;
};
