#pragma once
// What the event system tells a widget about the pointer.
#include "engine/math/vector2.h"
#include "engine/object/ref.h"

namespace engine {

class Camera;

struct PointerEventData {
  Vector2 position;       // screen pixels now
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // movement since the last frame
  int button = 0;
  bool dragging = false;
  // The camera of the canvas pressed (none for a screen-plane canvas), for screen-to-rect conversions.
  Ref<Camera> pressEventCamera;
};

}  // namespace engine
