#pragma once
// The HUD's coin counter as far as collected coins need it: the one counter that registers itself is the
// point they fly to. Its label and pop come with the HUD.
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class CoinCounter : public engine::MonoBehaviour {
  ENGINE_OBJECT(CoinCounter, engine::MonoBehaviour)

 public:
  // Set in the scene on the run HUD's counter only; menu counters leave it off.
  bool registersInstance = false;

  static engine::Ref<CoinCounter> Instance() { return instance_; }

  void Awake() override {
    if (registersInstance) instance_ = engine::Ref<CoinCounter>(this);
  }
  // Computed on the first call and kept.
  engine::Vector3 GetTargetWorldPoint() {
    if (!hasCachedTarget_) {
      cachedTarget_ = transform()->position();
      hasCachedTarget_ = true;
    }
    return cachedTarget_;
  }

  static void Describe(engine::TypeBuilder<CoinCounter>& t) {
    t.Field("registersInstance", &CoinCounter::registersInstance);
  }

 private:
  engine::Vector3 cachedTarget_;
  bool hasCachedTarget_ = false;
  inline static engine::Ref<CoinCounter> instance_;
};
