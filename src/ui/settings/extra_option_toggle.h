#pragma once
// The third settings switch: stores its setting, which nothing else in the game reads.
#include "ui/settings/setting_toggle_button.h"

class ExtraOptionToggle : public SettingToggleButton {
  ENGINE_OBJECT(ExtraOptionToggle, SettingToggleButton)

 public:
  bool GetValue() override;
  void SetValue(bool value) override;

  static void Describe(engine::TypeBuilder<ExtraOptionToggle>&) {}
};
