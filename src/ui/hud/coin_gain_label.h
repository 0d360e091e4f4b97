#pragma once
// The label that shows a coin gain, as far as its callers reach it: Show takes the amount. Its text and
// fade come with the HUD.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class CoinGainLabel : public engine::MonoBehaviour {
  ENGINE_OBJECT(CoinGainLabel, engine::MonoBehaviour)

 public:
  static engine::Ref<CoinGainLabel> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<CoinGainLabel>(this); }
  void Show(int amount) { lastShown = amount; }

  // The last amount shown; the label's fade reads it once the HUD draws it.
  int lastShown = 0;

  static void Describe(engine::TypeBuilder<CoinGainLabel>&) {}

 private:
  inline static engine::Ref<CoinGainLabel> instance_;
};
