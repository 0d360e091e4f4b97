#pragma once
// RectTransform: a Transform that also lays out a rectangle inside its parent's. The serialised layout is
// the anchors, pivot, size delta and anchored position; the pose in the transform graph stays the truth for
// position, so tweens and re-parenting keep working, and the anchored position is read back from it.
#include <string>

#include "engine/clr/collections.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

namespace engine {

class RectTransform final : public Transform {
  ENGINE_OBJECT(RectTransform, Transform)

  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() = default;

  // A new active object in the active scene whose transform is a RectTransform, under `parent` if given
  // (keeping a zero local pose).
  static Ref<GameObject> CreateGameObject(std::string name, const Ref<Transform>& parent = nullptr);

  // Changing the anchors, pivot or size keeps this rect's anchored position and those of the rects below.
  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v);
  // The pivot's offset from the anchor reference point (the point of the anchor rectangle at the pivot's
  // fraction), in the parent's space.
  Vector2 anchoredPosition() const;
  void set_anchoredPosition(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // In local space: the corner is minus the pivot's share of the size.
  Rect rect() const;
  // Bottom left, top left, top right, bottom right.
  Array<Vector3> GetLocalCorners() const;
  Array<Vector3> GetWorldCorners() const;

  static void Describe(TypeBuilder<RectTransform>& t);

 private:
  // The parent's rect in the parent's space; an empty rect at the origin under a plain Transform.
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  // Runs a layout change, then puts every rect below back at its anchored position.
  template <class F>
  void Relayout(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
