/*
 * Projects the unit vector of a swipe on two axes and takes the direction from the sign of the
 * larger projection.
 */
#include "entities/character/swipe_direction.h"

#include "engine/math/mathf.h"

using engine::Vector2;

SwipeClassification ClassifySwipe(Vector2 v, Vector2 sideAxis, Vector2 forwardAxis) {
  SwipeClassification c;
  c.normalized = v.normalized();
  c.sideProjection = Vector2::Dot(c.normalized, sideAxis);
  c.forwardProjection = Vector2::Dot(c.normalized, forwardAxis);
  c.sideMagnitude = engine::Mathf::Abs(c.sideProjection);
  c.forwardMagnitude = engine::Mathf::Abs(c.forwardProjection);
  // Projections of 0.6 and -0.8 give Back; if both are zero, the result is Back too.
  if (c.sideMagnitude > c.forwardMagnitude)
    c.direction = c.sideProjection > 0 ? SwipeDirection::Left : SwipeDirection::Right;
  else
    c.direction = c.forwardProjection > 0 ? SwipeDirection::Forward : SwipeDirection::Back;
  return c;
}
