#pragma once
// Drifts its object forward at a speed drawn once, when it starts, between speedMin and speedMax (world
// units a second of play time). Despite its name it never shakes the camera.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class CameraShake : public engine::MonoBehaviour {
  ENGINE_OBJECT(CameraShake, engine::MonoBehaviour)

 public:
  float speedMin = 1.0f;
  float speedMax = 20.0f;
  float speed = 0.0f;

  void Start() override;
  void Update() override;

  static void Describe(engine::TypeBuilder<CameraShake>& t) {
    t.Field("speedMin", &CameraShake::speedMin)
        .Field("speedMax", &CameraShake::speedMax)
        .Field("speed", &CameraShake::speed);
  }
};
