#pragma once
// Toggle: a click flips isOn; a change of isOn fires onValueChanged with the new state.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
  ENGINE_OBJECT(Toggle, Selectable)

  using ToggleEvent = UiEvent<bool>;

  Toggle() = default;

  ToggleEvent onValueChanged;

  bool isOn() const { return isOn_; }
  void set_isOn(bool value);

  void OnPointerClick(const PointerEventData& eventData) override;

  static void Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_).Field("onValueChanged", &Toggle::onValueChanged);
  }

 private:
  bool isOn_ = true;
};

}  // namespace engine
