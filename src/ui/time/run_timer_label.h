#pragma once
// The running time of a chosen level in the run HUD; hidden on the endless track.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class RunTimerLabel : public engine::MonoBehaviour {
  ENGINE_OBJECT(RunTimerLabel, engine::MonoBehaviour)

 public:
  engine::Ref<engine::Text> label;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::TypeBuilder<RunTimerLabel>&) {}
};
