#pragma once
// ScrollRect: a drag moves `content` inside the view (the viewport, or this object's rect); on release it
// coasts with its velocity decaying by decelerationRate per second, and an Elastic one springs back inside
// the view over about `elasticity` seconds. The event system drives the drag; the UI pass the coasting,
// in real (unscaled) time. The drag handlers are virtual so a snapping list can override OnEndDrag.
#include "engine/math/vector2.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public MonoBehaviour {
  ENGINE_OBJECT(ScrollRect, MonoBehaviour)

  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  using ScrollRectEvent = UiEvent<Vector2>;

  ScrollRect();

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Ref<RectTransform> viewport;
  // Fired with the normalised position whenever the content has moved.
  ScrollRectEvent onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = Vector2::zero(); }

  // 0 at the left/bottom end of the content, 1 at the right/top.
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void set_normalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  virtual void OnInitializePotentialDrag(const PointerEventData& eventData);
  virtual void OnBeginDrag(const PointerEventData& eventData);
  virtual void OnDrag(const PointerEventData& eventData);
  virtual void OnEndDrag(const PointerEventData& eventData);

  // One frame of coasting and spring-back; the UI pass calls it for enabled scroll rects.
  void Coast(float deltaTime);

  void OnDisable() override;

  static void Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("viewport", &ScrollRect::viewport)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
  }

 private:
  struct Box {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  RectTransform* ViewRect() const;
  // In the view rect's space; content smaller than the view is widened to it about the content's pivot.
  Box ViewBounds() const;
  Box ContentBounds() const;
  // How far the content must move to come back inside the view if it moved by delta first.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
  bool hasPrevious_ = false;
};

}  // namespace engine
