#include "core/audio/sound_manager.h"

#include "core/settings/game_settings.h"

void SoundManager::Awake() {
  instance_ = engine::Ref<SoundManager>(this);
  source = GetComponent<engine::AudioSource>();
}

void SoundManager::PlaySound(engine::Ref<engine::AudioClip> clip) {
  if (!GameSettings::SoundEnabled() || source == nullptr || clip == nullptr) return;
  source->PlayOneShot(clip);
}
