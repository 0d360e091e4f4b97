#pragma once
// Selectable: a UI element the event system can select (buttons, sliders, toggles). A press selects the
// nearest one above the graphic hit; the release over it clicks it.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Selectable : public MonoBehaviour {
  ENGINE_OBJECT(Selectable, MonoBehaviour)

  bool interactable = true;
  Ref<Graphic> targetGraphic;

  // Its own switch and every CanvasGroup above it.
  bool IsInteractable() const;
  // Makes this the current event system's selection.
  void Select();

  // The release of a press that began on this element, over it. Nothing by default.
  virtual void OnPointerClick(const PointerEventData& eventData);

  static void Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable).Field("targetGraphic", &Selectable::targetGraphic);
  }

 protected:
  Selectable() = default;
};

}  // namespace engine
