#pragma once
// Pulses a prompt: every 0.5 s it pops out to three quarters of its size, shows its highlight child for a
// moment and settles back, each blink starting as the last one ends.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class BlinkingPrompt : public engine::MonoBehaviour {
  ENGINE_OBJECT(BlinkingPrompt, engine::MonoBehaviour)

 public:
  static inline const std::string HighlightChildName = "Highlight";
  static constexpr float BlinkInterval = 0.5f;

  float lastBlink = -1.0f;
  engine::Ref<engine::GameObject> promptObject;
  engine::Ref<engine::GameObject> highlight;

  void Awake() override;
  void Update() override;
  // The three stages of a blink, each started by the end of the one before.
  void PopOut();
  void ShowHighlight();
  void Settle();

  static void Describe(engine::TypeBuilder<BlinkingPrompt>& t) {
    t.Field("lastBlink", &BlinkingPrompt::lastBlink)
        .Field("promptObject", &BlinkingPrompt::promptObject)
        .Field("highlight", &BlinkingPrompt::highlight)
        .Method("PopOut", &BlinkingPrompt::PopOut)
        .Method("ShowHighlight", &BlinkingPrompt::ShowHighlight)
        .Method("Settle", &BlinkingPrompt::Settle);
  }
};
