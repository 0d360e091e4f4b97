/*
 * Flips an on/off state by primary click or by code.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::set_isOn(bool value) {
  if (value == isOn_) return;
  // Stored before the event, so a listener reading isOn sees the new state.
  isOn_ = value;
  onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

}  // namespace engine
