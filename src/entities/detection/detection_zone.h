#pragma once
// A guard's detection cells, as far as the character base reaches them: evaluating the zone for a guard
// on a cell, and hiding every cell. The cells themselves come with the detection code; until then the
// zone only counts what it was asked.
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"

class DetectionZone : public engine::MonoBehaviour {
  ENGINE_OBJECT(DetectionZone, engine::MonoBehaviour)

 public:
  int evaluations = 0;
  engine::Vector3 lastCell;
  float lastHeight = 0.0f;
  int hideCount = 0;

  // Re-places and re-tests every cell for a guard standing on (x, y, z) at world height `height`.
  virtual void Evaluate(int x, int y, int z, float height) {
    ++evaluations;
    lastCell = engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    lastHeight = height;
  }
  virtual void HideAll() { ++hideCount; }
};
