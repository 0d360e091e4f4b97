/*
 * Plays, stops and fades one audio source according to the music setting. Awake finds the source
 * that the other methods use, so it has to run before ApplySetting or a fade. Fades go through
 * FadeSourceVolume, which keeps the running tween's id in the caller's variable.
 */
#include "core/audio/music_source.h"

#include "core/settings/game_settings.h"
#include "engine/tween/tween.h"

void FadeSourceVolume(const engine::Ref<engine::GameObject>& owner, const engine::Ref<engine::AudioSource>& source,
                      int& fadeTweenId, float from, float to, float duration) {
  // Without this, two tweens would write the same volume in turn.
  if (fadeTweenId != -1) engine::tween::Cancel(fadeTweenId);
  // The tween outlives this call, so the lambda holds its own reference rather than the parameter.
  engine::Ref<engine::AudioSource> target = source;
  fadeTweenId = engine::tween::Value(owner, from, to, duration, [target](float v) {
                  if (target != nullptr) target->volume = v;
                }).Id();
}

void MusicSource::Awake() {
  instance_ = engine::Ref<MusicSource>(this);
  source = GetComponent<engine::AudioSource>();
}

void MusicSource::Start() { ApplySetting(); }

void MusicSource::ApplySetting() {
  if (GameSettings::MusicEnabled()) {
    // A repeated call leaves a playing track where it is instead of starting it again.
    if (!source->isPlaying()) source->Play();
  } else {
    source->Stop();
  }
}

// The volume at the moment of the call becomes the goal: at 0.8 the fade runs from 0 to 0.8.
void MusicSource::FadeIn(float duration) { Fade(0.0f, source->volume, duration); }

void MusicSource::Fade(float from, float to, float duration) {
  FadeSourceVolume(gameObject(), source, fadeTweenId, from, to, duration);
}
