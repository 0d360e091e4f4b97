#pragma once
// EventSystem: the selection and the pointer. Each frame's input phase, a press selects the nearest
// Selectable above the topmost raycast-target graphic under the pointer, or clears the selection when
// there is none (game code reads the selection to tell UI presses from swipes); a release over the same
// Selectable clicks it; a move past the drag threshold drags the nearest ScrollRect, which cancels the
// click when the two differ.
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Selectable;
class ScrollRect;

class EventSystem final : public MonoBehaviour {
  ENGINE_OBJECT(EventSystem, MonoBehaviour)

  EventSystem() = default;

  // Pixels the pointer must move from the press before a drag begins.
  int pixelDragThreshold = 5;

  // The first enabled event system (in the order they were enabled); none when there is none.
  static Ref<EventSystem> current();

  Ref<GameObject> currentSelectedGameObject() const { return selected_; }
  void SetSelectedGameObject(const Ref<GameObject>& selected) { selected_ = selected; }
  // Whether a raycast-target UI graphic lies under the pointer.
  bool IsPointerOverGameObject() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine internals: one frame of pointer handling, from the latched input.
  void ProcessPointer();

  static void Describe(TypeBuilder<EventSystem>& t) {
    t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  }

 private:
  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  PointerEventData EventData(Vector2 position) const;
  void ResetPointer();

  Ref<GameObject> selected_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
  Ref<Selectable> pressTarget_;
  Ref<ScrollRect> dragTarget_;
  Ref<Camera> pressCamera_;
};

}  // namespace engine
