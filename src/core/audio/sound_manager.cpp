/*
 * Plays effects through one audio source, found in Awake and shared by one-shots, loops and pitch
 * changes. The three play methods do nothing while sound is off or there is no source.
 */
#include "core/audio/sound_manager.h"

#include "core/settings/game_settings.h"
#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"

void SoundManager::Awake() {
  instance_ = engine::Ref<SoundManager>(this);
  source = GetComponent<engine::AudioSource>();
  engine::Debug::LogError("[SoundManager] awake");
}

void SoundManager::PlaySound(engine::Ref<engine::AudioClip> clip) {
  if (!GameSettings::SoundEnabled() || source == nullptr || clip == nullptr) return;
  source->PlayOneShot(clip);
}

void SoundManager::PlayAtVolume(engine::Ref<engine::AudioClip> clip, float volume) {
  if (!GameSettings::SoundEnabled() || source == nullptr) return;
  const float previous = source->volume;
  // The source is shared, so its volume is changed just around the one-shot and put back for the
  // next sound.
  source->volume = volume;
  if (clip != nullptr) source->PlayOneShot(clip);
  source->volume = previous;
}

void SoundManager::PlayLooped(engine::Ref<engine::AudioClip> clip) {
  if (!GameSettings::SoundEnabled() || source == nullptr || clip == nullptr) return;
  source->loop = true;
  source->clip = clip;
  source->Play();
}

// The sound setting is not checked here, so a loop can still be stopped after sound was turned
// off.
void SoundManager::StopLooped() {
  if (source == nullptr) return;
  source->loop = false;
  source->Stop();
}

engine::Ref<engine::AudioClip> SoundManager::RandomClip() {
  if (randomClips.empty()) return engine::Ref<engine::AudioClip>();
  // The upper bound must be exclusive: three clips allow 0, 1 or 2, and at() would throw on 3.
  const int index = engine::Random::Range(0, static_cast<int>(randomClips.size()));
  return randomClips.at(static_cast<std::size_t>(index));
}

void SoundManager::SetPitch(float pitch) { source->pitch = pitch; }

// The scale is copied once, so a later change of time scale needs another call.
void SoundManager::MatchTimeScale() { source->pitch = engine::Time::timeScale(); }
