#pragma once
// The prize draw's clips go through the scene's sound manager, so the sound setting silences them.
#include "core/audio/sound_manager.h"

inline void PlayPrizeSound(const engine::Ref<engine::AudioClip>& clip) {
  if (engine::Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}
