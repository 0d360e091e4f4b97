/*
 * Slides a content rect inside a viewport, by dragging, by code or by speed left over from a drag.
 * Content and view are measured as boxes in the view's local space, and CalculateOffset says how
 * far the content must move to cover the view again. A drag places the content relative to where
 * both it and the pointer started. Coast moves it while no drag is on, measures its speed during
 * one, and then reports any change through onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped spring toward target over about smoothTime (the published game-gems form).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps omega finite when the smoothing time is zero.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
  }
  return output;
}

// Dragging past the edge moves the content less and less.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0.0f) return 0.0f;
  // The result stays below the view's size: with a view of 100, a pull of 100 past the edge gives
  // about 35.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         Mathf::Sign(overStretching);
}

}  // namespace

ScrollRect::ScrollRect() {
  if (Engine::HasCurrent()) UiSystem::Current();
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return Owner() ? dynamic_cast<RectTransform*>(Owner()->TransformRaw()) : nullptr;
}

ScrollRect::Box ScrollRect::ViewBounds() const {
  const RectTransform* view = ViewRect();
  if (!view) return {};
  const Rect r = view->rect();
  return {r.min(), r.max()};
}

ScrollRect::Box ScrollRect::ContentBounds() const {
  const RectTransform* view = ViewRect();
  const RectTransform* c = content.Get();
  if (!view || !c) return {};
  Box b;
  bool first = true;
  for (const Vector3& corner : c->GetWorldCorners()) {
    const Vector2 p = ToVector2(view->InverseTransformPoint(corner));
    b.min = first ? p : Vector2{Mathf::Min(b.min.x, p.x), Mathf::Min(b.min.y, p.y)};
    b.max = first ? p : Vector2{Mathf::Max(b.max.x, p.x), Mathf::Max(b.max.y, p.y)};
    first = false;
  }
  const Box viewBox = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(viewBox.size(), axis) - At(b.size(), axis);
    if (excess <= 0) continue;
    // Content smaller than the view is padded to its size, on the side away from the pivot. For a
    // view of 100 and content from 0 to 40 with pivot 1, the shift is -30, the centre goes from 20
    // to -10 and the box becomes -60 to 40.
    const float shift = -excess * (At(c->pivot(), axis) - 0.5f);
    const float center = (At(b.min, axis) + At(b.max, axis)) * 0.5f + shift;
    At(b.min, axis) = center - At(viewBox.size(), axis) * 0.5f;
    At(b.max, axis) = center + At(viewBox.size(), axis) * 0.5f;
  }
  return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Box view = ViewBounds();
  const Box c = ContentBounds();
  const bool moves[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!moves[axis]) continue;
    // delta is a move not yet made, so callers can correct a position before applying it.
    const float lo = At(c.min, axis) + At(delta, axis);
    const float hi = At(c.max, axis) + At(delta, axis);
    if (lo > At(view.min, axis)) At(offset, axis) = At(view.min, axis) - lo;
    else if (hi < At(view.max, axis)) At(offset, axis) = At(view.max, axis) - hi;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (!ExactlyEquals(position, now)) c->set_anchoredPosition(position);
}

float ScrollRect::NormalizedPosition(int axis) const {
  const Box view = ViewBounds();
  const Box c = ContentBounds();
  const float hidden = At(c.size(), axis) - At(view.size(), axis);
  if (hidden <= 0) return At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
  // 0 shows the left or lower end and 1 the right or upper. A view from 0 to 100 over content from
  // -50 to 250 hides 200 and gives 50 / 200 = 0.25.
  return (At(view.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Box view = ViewBounds();
  const Box b = ContentBounds();
  const float hidden = At(b.size(), axis) - At(view.size(), axis);
  const float wantedMin = At(view.min, axis) - value * hidden;
  Vector2 anchored = c->anchoredPosition();
  // Written directly rather than through SetContentAnchoredPosition, so code can also place an
  // axis that is locked for dragging.
  At(anchored, axis) += wantedMin - At(b.min, axis);
  c->set_anchoredPosition(anchored);
  // Otherwise Coast would carry the content on from the place just set.
  velocity_ = Vector2::zero();
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
  RectTransform* view = ViewRect();
  if (!view) return false;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(Ref<RectTransform>(view), eventData.position,
                                                                 eventData.pressEventCamera, local);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& eventData) {
  if (eventData.button != 0) return;
  // A press alone stops coasting content, even if no drag follows.
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (eventData.button != 0 || !isActiveAndEnabled() || content == nullptr) return;
  // The start is where the pointer is now, past the drag threshold, so the content does not jump
  // by that distance.
  if (!LocalCursor(eventData, pointerStartLocal_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!dragging_ || eventData.button != 0 || !isActiveAndEnabled() || content == nullptr) return;
  Vector2 local;
  if (!LocalCursor(eventData, local)) return;
  // Measured from the start rather than summed per event, so bringing the pointer back brings the
  // content back.
  Vector2 position = contentStart_ + (local - pointerStartLocal_);
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // Puts the content back at the edge; for elastic movement the softened excess is then added
  // again.
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Vector2 viewSize = ViewBounds().size();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  if (eventData.button != 0) return;
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::Coast(float deltaTime) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && deltaTime > 0 && (!ExactlyEquals(offset, Vector2::zero()) || !ExactlyEquals(velocity_, Vector2::zero()))) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = At(velocity_, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                        elasticity, deltaTime);
        if (std::fabs(speed) < 1.0f) speed = 0;
      } else if (inertia) {
        // Raising to deltaTime makes the slowdown independent of frame rate: a rate of 0.25 halves
        // the speed in half a second, in however many frames.
        speed *= Mathf::Pow(decelerationRate, deltaTime);
        if (std::fabs(speed) < 1.0f) speed = 0;
        At(position, axis) += speed * deltaTime;
      } else {
        speed = 0;
      }
    }
    // The boxes are still measured at the old place, so the planned move is passed as the delta.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && deltaTime > 0 && hasPrevious_) {
    const Vector2 measured = (c->anchoredPosition() - previousPosition_) / deltaTime;
    // Blends the speed in, at 0.02 s by a fifth, so one jerky frame does not decide the throw.
    velocity_ = Vector2::Lerp(velocity_, measured, deltaTime * 10.0f);
  }
  const Vector2 now = c->anchoredPosition();
  if (hasPrevious_ && !ExactlyEquals(now, previousPosition_)) onValueChanged.Invoke(normalizedPosition());
  // now was read before the listeners ran, so a move they make is reported on the next call.
  previousPosition_ = now;
  hasPrevious_ = true;
}

}  // namespace engine
