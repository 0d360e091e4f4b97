#pragma once
// Developer tool: a smoothed frame time and rate in the top left corner.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class FrameTimeOverlay : public engine::MonoBehaviour {
  ENGINE_OBJECT(FrameTimeOverlay, engine::MonoBehaviour)

 public:
  float smoothedDelta = 0.0f;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  // "16.7 ms (60 fps)".
  static std::string Format(float delta);

  static void Describe(engine::TypeBuilder<FrameTimeOverlay>& t) {
    t.Field("smoothedDelta", &FrameTimeOverlay::smoothedDelta);
  }
};
