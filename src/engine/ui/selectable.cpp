/*
 * Asks the current event system to take the selection, and works out afresh on each query whether
 * the element and its canvas groups accept input.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && Owner() && CanvasGroup::GroupsAllowInteraction(*Owner()->TransformRaw());
}

void Selectable::Select() {
  if (Ref<EventSystem> es = EventSystem::current(); es != nullptr) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerClick(const PointerEventData&) {}

}  // namespace engine
