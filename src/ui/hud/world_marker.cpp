#include "ui/hud/world_marker.h"

#include "engine/ui/rect_transform_utility.h"

void WorldMarker::UpdatePosition() {
  engine::Ref<engine::Camera> camera = worldCamera != nullptr ? worldCamera : engine::Camera::main();
  // Nothing to place over, or nothing to see it with: the marker stays where it is.
  if (target == nullptr || camera == nullptr || canvasRect == nullptr) return;
  screenPoint = camera->WorldToScreenPoint(target->position());
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      canvasRect, engine::Vector2(screenPoint.x, screenPoint.y), camera, localPoint);
  transform()->set_localPosition(engine::Vector3(localPoint.x, localPoint.y, 0.0f));
}
