/*
 * Finds the canvas that governs an object and fits a root canvas to the screen, or to its camera's
 * view at planeDistance. Align writes the rect and pose, then keeps a snapshot taken by Read;
 * later calls return early while a fresh snapshot equals it. Nested canvases are left as they are.
 */
#include "engine/ui/canvas.h"

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

Canvas::Canvas() {
  // The UI pass exists once any canvas does.
  if (Engine::HasCurrent()) UiSystem::Current();
}

// Starts at the object itself and passes over disabled canvases.
Ref<Canvas> Canvas::Nearest(const GameObject& go) {
  for (const Transform* t = go.TransformRaw(); t; t = t->ParentRaw())
    for (Component* c : t->Owner()->ComponentsRaw())
      if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->IsAlive() && canvas->enabled())
        return Ref<Canvas>(canvas);
  return Ref<Canvas>();
}

Ref<Canvas> Canvas::rootCanvas() const {
  Ref<Canvas> root(const_cast<Canvas*>(this));
  for (const Transform* t = Owner()->TransformRaw()->ParentRaw(); t; t = t->ParentRaw())
    if (Ref<Canvas> above = Nearest(*t->Owner()); above != nullptr) {
      root = above;
      // Resumes from the canvas found; the loop step then moves to its parent.
      t = above->Owner()->TransformRaw();
    }
  return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas().Get() == this; }

// Holds everything Align depends on, including the rect it writes, so an outside change to either
// triggers a new fit.
Canvas::Placement Canvas::Read(const RectTransform& rect) const {
  Placement p;
  p.screenWidth = Screen::width();
  p.screenHeight = Screen::height();
  p.scaleFactor = scaleFactor;
  p.planeDistance = planeDistance;
  if (const Camera* cam = worldCamera.Get()) {
    p.camera = cam;
    p.cameraPose = cam->Owner()->TransformRaw()->WorldPoseVersion();
    p.orthographic = cam->orthographic;
    p.orthographicSize = cam->orthographicSize;
    p.fieldOfView = cam->fieldOfView;
    p.aspect = cam->aspect();
  }
  const Vector2 min = rect.anchorMin(), max = rect.anchorMax(), pivot = rect.pivot(), size = rect.sizeDelta();
  p.rect = {min.x, min.y, max.x, max.y, pivot.x, pivot.y, size.x, size.y};
  p.rectPose = rect.WorldPoseVersion();
  return p;
}

void Canvas::Align() {
  if (!Owner() || !isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(Owner()->TransformRaw());
  if (!rt) return;
  if (isPlaced_ && Read(*rt) == placed_) return;
  // At scale 2 a 1920x1080 screen gives a 960x540 rect, which the world scale of 2 spreads back
  // over the screen.
  const float scale = scaleFactor > 0 ? scaleFactor : 1.0f;
  const Vector2 size{static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
  // With both anchors on one point, sizeDelta is the whole size, whatever the parent's.
  rt->set_anchorMin(Vector2::zero());
  rt->set_anchorMax(Vector2::zero());
  rt->set_pivot({0.5f, 0.5f});
  rt->set_sizeDelta(size);

  Vector3 position{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f};
  Quaternion rotation = Quaternion::identity();
  float worldScale = scale;
  if (const Camera* cam = worldCamera.Get()) {
    const Transform& ct = *cam->transform();
    position = ct.position() + ct.forward() * planeDistance;
    rotation = ct.rotation();
    // The camera's view height at the plane, spread over the canvas height.
    const Vector3 top = cam->ViewportToWorldPoint({0.5f, 1.0f, planeDistance});
    const Vector3 bottom = cam->ViewportToWorldPoint({0.5f, 0.0f, planeDistance});
    // A view 10 units high over a 540-high canvas gives about 0.0185.
    worldScale = Vector3::Distance(top, bottom) / size.y;
  }
  rt->set_position(position);
  rt->set_rotation(rotation);
  Vector3 parentScale = Vector3::one();
  if (const Transform* parent = rt->ParentRaw()) parentScale = parent->lossyScale();
  auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  // Cancels the parent's scale: a wanted 1 under a parent at 2 becomes 0.5. A zero parent axis
  // gives 0 instead of dividing by it.
  rt->set_localScale({divide(worldScale, parentScale.x), divide(worldScale, parentScale.y),
                      divide(worldScale, parentScale.z)});
  // Must follow the writes above, or the snapshot would hold the old rect and the next call would
  // place it again.
  placed_ = Read(*rt);
  isPlaced_ = true;
}

void Canvas::ForceUpdateCanvases() { UiSystem::Current().AlignCanvases(); }

}  // namespace engine
