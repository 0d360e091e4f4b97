#pragma once
// A prop that shrinks with its distance in x from a reference point; an item carousel's slot, whose name
// the carousel shows. Only the fields the carousel and the list rows set and read live here for now.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

class TransformOscillator : public engine::MonoBehaviour {
  ENGINE_OBJECT(TransformOscillator, engine::MonoBehaviour)

 public:
  engine::Ref<engine::Transform> reference;
  float distanceRange = 10.0f;
  float baseScale = 1.0f;
  float scaleDrop = 0.5f;
  std::string displayName;
  bool alsoLower = false;
  float lowerOffset = -1.8f;

  static void Describe(engine::TypeBuilder<TransformOscillator>& t) {
    t.Field("reference", &TransformOscillator::reference)
        .Field("distanceRange", &TransformOscillator::distanceRange)
        .Field("baseScale", &TransformOscillator::baseScale)
        .Field("scaleDrop", &TransformOscillator::scaleDrop)
        .Field("displayName", &TransformOscillator::displayName)
        .Field("alsoLower", &TransformOscillator::alsoLower)
        .Field("lowerOffset", &TransformOscillator::lowerOffset);
  }
};
