#pragma once
// The sound-effects switch: stores the setting, and switched on, plays its own clip as proof.
#include "engine/audio/audio_clip.h"
#include "ui/settings/setting_toggle_button.h"

class SoundEffectsToggle : public SettingToggleButton {
  ENGINE_OBJECT(SoundEffectsToggle, SettingToggleButton)

 public:
  engine::Ref<engine::AudioClip> switchOnClip;

  bool GetValue() override;
  void SetValue(bool value) override;

  static void Describe(engine::TypeBuilder<SoundEffectsToggle>& t) {
    t.Field("switchOnClip", &SoundEffectsToggle::switchOnClip);
  }
};
