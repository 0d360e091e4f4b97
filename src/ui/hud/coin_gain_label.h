#pragma once
// The floating "+N" of a coin gain: shown in full white, it fades out over 3 s and is then switched off.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class CoinGainLabel : public engine::MonoBehaviour {
  ENGINE_OBJECT(CoinGainLabel, engine::MonoBehaviour)

 public:
  static constexpr float FadeTime = 3.0f;

  engine::Ref<engine::Text> text;
  int tweenId = -1;

  static engine::Ref<CoinGainLabel> Instance() { return instance_; }

  void Awake() override;
  // A new gain during a fade restarts it from full white.
  void Show(int amount);

  static void Describe(engine::TypeBuilder<CoinGainLabel>& t) {
    t.Field("text", &CoinGainLabel::text).Field("tweenId", &CoinGainLabel::tweenId);
  }

 private:
  inline static engine::Ref<CoinGainLabel> instance_;
};
