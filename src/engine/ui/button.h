#pragma once
// Button: a click runs onClick (its persistent calls from content, then the listeners code added), but
// only while the button is active, enabled and interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
  ENGINE_OBJECT(Button, Selectable)

  using ButtonClickedEvent = UiEvent<>;

  Button() = default;

  ButtonClickedEvent onClick;

  void OnPointerClick(const PointerEventData& eventData) override;

  static void Describe(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }
};

}  // namespace engine
