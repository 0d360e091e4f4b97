/*
 * Links the inherited button to the stored sound setting, which is written before the clip is
 * requested, so playback already finds sound enabled.
 */
#include "ui/settings/sound_effects_toggle.h"

#include "core/audio/sound_manager.h"
#include "core/settings/game_settings.h"

bool SoundEffectsToggle::GetValue() { return GameSettings::SoundEnabled(); }

void SoundEffectsToggle::SetValue(bool value) {
  GameSettings::SetSoundEnabled(value);
  if (!value) return;
  if (engine::Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(switchOnClip);
}
