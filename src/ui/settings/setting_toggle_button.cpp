/*
 * Keeps a switch's on state and shows it in the colour of its graphic. Subclasses supply the
 * setting by overriding GetValue and SetValue. Refresh loads the state, OnClick flips and stores
 * it, and both end in ShowState.
 */
#include "ui/settings/setting_toggle_button.h"

#include "engine/clr/log.h"

void SettingToggleButton::Awake() {
  graphic = GetComponentInChildren<engine::Graphic>();
  // The starting colour is kept as the on colour, so this must run before ShowState first turns
  // the graphic grey.
  if (graphic != nullptr) onColour = graphic->color;
}

bool SettingToggleButton::GetValue() {
  engine::Debug::LogWarning("SettingToggleButton: this toggle has no setting to read");
  return isOn;
}

void SettingToggleButton::SetValue(bool) {
  engine::Debug::LogWarning("SettingToggleButton: this toggle has no setting to store");
}

void SettingToggleButton::Refresh() {
  isOn = GetValue();
  ShowState();
}

void SettingToggleButton::OnClick() {
  isOn = !isOn;
  SetValue(isOn);
  ShowState();
}

void SettingToggleButton::ShowState() {
  if (graphic != nullptr) graphic->color = isOn ? onColour : engine::Color::gray();
}
