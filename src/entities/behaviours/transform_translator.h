#pragma once
// Moves its object by the same step every frame, so its speed follows the frame rate.
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

class TransformTranslator : public engine::MonoBehaviour {
  ENGINE_OBJECT(TransformTranslator, engine::MonoBehaviour)

 public:
  engine::Vector3 step;

  void Update() override { transform()->Translate(step); }

  static void Describe(engine::TypeBuilder<TransformTranslator>& t) { t.Field("step", &TransformTranslator::step); }
};
