#pragma once
// The music switch: stores the music setting and applies it to both music players at once.
#include "ui/settings/setting_toggle_button.h"

class MusicToggle : public SettingToggleButton {
  ENGINE_OBJECT(MusicToggle, SettingToggleButton)

 public:
  bool GetValue() override;
  void SetValue(bool value) override;

  static void Describe(engine::TypeBuilder<MusicToggle>&) {}
};
