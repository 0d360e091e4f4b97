#pragma once
// Scales a prop down with its distance in x from a reference point (an item carousel's slots, the menu
// rows), optionally lowering it too, and carries the name a carousel shows for it.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

class TransformOscillator : public engine::MonoBehaviour {
  ENGINE_OBJECT(TransformOscillator, engine::MonoBehaviour)

  engine::Ref<engine::Transform> reference;
  float distanceRange = 10.0f;
  float baseScale = 1.0f;
  float scaleDrop = 0.5f;
  std::string displayName;
  bool alsoLower = false;
  float lowerOffset = -1.8f;

  void Update() override;
  // How far from the reference, as a share of distanceRange capped at 1.
  float Distance();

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
