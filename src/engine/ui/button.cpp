/*
 * Filters pointer clicks: button 0 on a usable button invokes onClick.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
