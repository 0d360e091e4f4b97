/*
 * Turns each frame's mouse state into a selection, a click or a scroll drag. ProcessPointer runs
 * Press, Move and Release in that order, and the pointer fields carry one gesture from its press
 * until ResetPointer. Widgets are kept as Refs and their calls go through GuardedCall, while
 * UiSystem supplies the raycasts and the event cameras.
 */
#include "engine/ui/event_system.h"

#include "engine/clr/log.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The nearest enabled T on the object or its ancestors.
template <class T>
T* NearestEnabled(const GameObject* go) {
  for (const Transform* t = go ? go->TransformRaw() : nullptr; t; t = t->ParentRaw())
    for (Component* c : t->Owner()->ComponentsRaw())
      if (auto* found = dynamic_cast<T*>(c); found && found->IsAlive() && found->isActiveAndEnabled()) return found;
  return nullptr;
}

}  // namespace

Ref<EventSystem> EventSystem::current() {
  if (!Engine::HasCurrent()) return Ref<EventSystem>();
  return UiSystem::Current().currentEventSystem();
}

bool EventSystem::IsPointerOverGameObject() const {
  return UiSystem::Current().RaycastTopmost(ToVector2(Input::mousePosition())) != nullptr;
}

void EventSystem::OnEnable() { UiSystem::Current().AddEventSystem(*this); }

void EventSystem::OnDisable() {
  UiSystem::Current().RemoveEventSystem(*this);
  // Drops a gesture in progress, so a release after re-enabling cannot click; the selection stays.
  ResetPointer();
}

void EventSystem::ResetPointer() {
  pressed_ = false;
  dragging_ = false;
  eligibleForClick_ = false;
  pressTarget_ = nullptr;
  dragTarget_ = nullptr;
  pressCamera_ = nullptr;
}

PointerEventData EventSystem::EventData(Vector2 position) const {
  PointerEventData data;
  data.position = position;
  data.pressPosition = pressPosition_;
  data.delta = position - lastPosition_;
  data.dragging = dragging_;
  data.pressEventCamera = pressCamera_;
  return data;
}

void EventSystem::ProcessPointer() {
  const Vector2 position = ToVector2(Input::mousePosition());
  // These are separate tests, not a chain, so a press and release latched in one frame still make
  // a click.
  if (Input::GetMouseButtonDown(0)) Press(position);
  if (pressed_) Move(position);
  if (pressed_ && Input::GetMouseButtonUp(0)) Release(position);
}

void EventSystem::Press(Vector2 position) {
  const Ref<Graphic> hit = UiSystem::Current().RaycastTopmost(position);
  const GameObject* over = hit != nullptr ? hit->Owner() : nullptr;
  Selectable* selectable = NearestEnabled<Selectable>(over);
  ScrollRect* scroll = NearestEnabled<ScrollRect>(over);

  // A press on nothing, or on something that cannot be selected, clears the selection.
  const Ref<GameObject> target = selectable ? selectable->gameObject() : Ref<GameObject>();
  if (target == nullptr || !(target == selected_)) selected_ = nullptr;
  // An element that is not interactable cannot gain the selection, but keeps it if it already had
  // it.
  if (selectable && selectable->IsInteractable()) selected_ = target;

  ResetPointer();
  pressed_ = true;
  eligibleForClick_ = true;
  pressPosition_ = position;
  lastPosition_ = position;
  pressTarget_ = selectable ? Ref<Selectable>(selectable) : Ref<Selectable>();
  dragTarget_ = scroll ? Ref<ScrollRect>(scroll) : Ref<ScrollRect>();
  // Fixed for the whole gesture, so each drag event is projected through the camera of the pressed
  // canvas.
  pressCamera_ = hit != nullptr ? UiSystem::EventCameraOf(*hit) : Ref<Camera>();
  if (ScrollRect* s = dragTarget_.Get()) {
    const PointerEventData data = EventData(position);
    GuardedCall([&] { s->OnInitializePotentialDrag(data); });
  }
}

void EventSystem::Move(Vector2 position) {
  ScrollRect* scroll = dragTarget_.Get();
  if (!scroll) {
    lastPosition_ = position;
    return;
  }
  if (!dragging_) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Squares are compared to spare a root: at a threshold of 5, a move of 3 by 4 gives 25 and
    // starts the drag. Until then lastPosition_ stays at the press, so the first delta covers the
    // whole way.
    if ((position - pressPosition_).sqrMagnitude() < threshold * threshold) return;
    dragging_ = true;
    // Dragging something other than the pressed element takes the click away from it.
    const Selectable* pressed = pressTarget_.Get();
    if (pressed && pressed->Owner() != scroll->Owner()) {
      eligibleForClick_ = false;
      pressTarget_ = nullptr;
    }
    const PointerEventData data = EventData(position);
    GuardedCall([&] { scroll->OnBeginDrag(data); });
  }
  if (!ExactlyEquals(position, lastPosition_)) {
    const PointerEventData data = EventData(position);
    // The Ref is read again, as OnBeginDrag may have just run and ended the target's life or this
    // gesture.
    if (ScrollRect* s = dragTarget_.Get()) GuardedCall([&] { s->OnDrag(data); });
  }
  lastPosition_ = position;
}

void EventSystem::Release(Vector2 position) {
  PointerEventData data = EventData(position);
  const Ref<Graphic> hit = UiSystem::Current().RaycastTopmost(position);
  const Selectable* under = NearestEnabled<Selectable>(hit != nullptr ? hit->Owner() : nullptr);
  Selectable* pressed = pressTarget_.Get();
  // Compares Selectables rather than graphics, so press and release may land on different children
  // of one button.
  if (eligibleForClick_ && pressed && pressed == under) GuardedCall([&] { pressed->OnPointerClick(data); });
  if (dragging_)
    if (ScrollRect* s = dragTarget_.Get()) {
      data.dragging = true;
      GuardedCall([&] { s->OnEndDrag(data); });
    }
  ResetPointer();
}

}  // namespace engine
