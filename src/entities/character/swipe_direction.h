#pragma once
// Swipe directions as the touch reader stores them, and the classification of a pointer vector against
// the two screen axes of the tilted camera (a swipe up and to the right is forward).
#include "engine/math/vector2.h"

namespace SwipeDirection {
inline constexpr int None = -1;
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Forward = 3;
inline constexpr int Back = 4;
}  // namespace SwipeDirection

struct SwipeClassification {
  int direction = SwipeDirection::None;
  engine::Vector2 normalized;
  float sideProjection = 0.0f;
  float forwardProjection = 0.0f;
  float sideMagnitude = 0.0f;
  float forwardMagnitude = 0.0f;
};

// The larger projection decides; a tie goes to the forward/back pair, never to left or right. Only the
// signs and the comparison of magnitudes matter, so the vector is projected normalised.
SwipeClassification ClassifySwipe(engine::Vector2 v, engine::Vector2 sideAxis, engine::Vector2 forwardAxis);
