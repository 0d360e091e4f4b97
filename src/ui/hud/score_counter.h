#pragma once
// The run score on the HUD; it hides itself while a chosen level is played.
#include "engine/object/reflect.h"
#include "ui/hud/hud_counter.h"

class ScoreCounter : public HudCounter {
  ENGINE_OBJECT(ScoreCounter, HudCounter)

 public:
  static engine::Ref<ScoreCounter> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<ScoreCounter>(this); }
  void Start() override;

  static void Describe(engine::TypeBuilder<ScoreCounter>&) {}

 protected:
  GameEventId CounterEvent() const override { return GameEventId::ScoreAdded; }
  int CurrentValue() const override;

 private:
  inline static engine::Ref<ScoreCounter> instance_;
};
