#include "world/props/transform_oscillator.h"

#include <algorithm>
#include <cmath>

float TransformOscillator::Distance() {
  return std::min(std::abs(transform()->position().x - reference->position().x) / distanceRange, 1.0f);
}

void TransformOscillator::Update() {
  // A slot laid out without a reference (a list row whose carousel sets none) keeps its own scale.
  if (reference == nullptr) return;
  const float d = Distance();
  const float s = baseScale - d * scaleDrop;
  transform()->set_localScale({s, s, s});
  if (alsoLower) {
    engine::Vector3 local = transform()->localPosition();
    local.y = d + lowerOffset;
    transform()->set_localPosition(local);
  }
}
