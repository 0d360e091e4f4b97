#pragma once
// Developer tool: while the primary button is held, logs the name of the object under the pointer.
#include "engine/object/mono_behaviour.h"

class DebugRaycastPicker : public engine::MonoBehaviour {
  ENGINE_OBJECT(DebugRaycastPicker, engine::MonoBehaviour)

 public:
  static constexpr float MaxDistance = 500.0f;

  void Start() override;
  void Update() override;
};
