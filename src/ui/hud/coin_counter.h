#pragma once
// The coin balance on the HUD and the menus. Only the counter with registersInstance (the run HUD's)
// becomes the instance collected coins fly to.
#include "engine/object/reflect.h"
#include "ui/hud/hud_counter.h"

class CoinCounter : public HudCounter {
  ENGINE_OBJECT(CoinCounter, HudCounter)

 public:
  // Set in the scene on the run HUD's counter only; menu counters leave it off.
  bool registersInstance = false;

  static engine::Ref<CoinCounter> Instance() { return instance_; }

  void Awake() override {
    if (registersInstance) instance_ = engine::Ref<CoinCounter>(this);
  }

  static void Describe(engine::TypeBuilder<CoinCounter>& t) {
    t.Field("registersInstance", &CoinCounter::registersInstance);
  }

 protected:
  GameEventId CounterEvent() const override { return GameEventId::CoinsChanged; }
  int CurrentValue() const override;

 private:
  inline static engine::Ref<CoinCounter> instance_;
};
