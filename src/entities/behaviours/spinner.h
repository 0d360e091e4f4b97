#pragma once
// Turns its object by a speed in degrees per second on each axis, in scaled time.
#include "engine/loop/time.h"
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

class Spinner : public engine::MonoBehaviour {
  ENGINE_OBJECT(Spinner, engine::MonoBehaviour)

 public:
  engine::Vector3 spinSpeed;
  engine::Ref<engine::Transform> cachedTransform;

  void Awake() override { cachedTransform = transform(); }
  void Update() override { cachedTransform->Rotate(spinSpeed * engine::Time::deltaTime()); }

  static void Describe(engine::TypeBuilder<Spinner>& t) { t.Field("spinSpeed", &Spinner::spinSpeed); }
};
