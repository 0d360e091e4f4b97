/*
 * Holds the state of a music component: two pairs of clips, the audio source and the id of a
 * volume fade. Callers reach the object through Instance(), which returns a class-wide reference
 * that stays empty until one is assigned. Describe gives the reflection builder the four clip
 * fields, PlayNext and ApplySetting, so the remaining fields are not reachable by name through it.
 */
#pragma once
// Music that chains clips picked at random from a pair outside a run, loops one of a second pair during a
// run, and fades its volume.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class MusicPlaylistPlayer : public engine::MonoBehaviour {
  ENGINE_OBJECT(MusicPlaylistPlayer, engine::MonoBehaviour)

  engine::Ref<engine::AudioClip> clipOne;
  engine::Ref<engine::AudioClip> clipTwo;
  engine::Ref<engine::AudioClip> loopClipOne;
  engine::Ref<engine::AudioClip> loopClipTwo;
  int choice = 1;
  engine::Ref<engine::AudioSource> source;
  bool runMode = false;
  // -1 is the value FadeSourceVolume takes to mean that no earlier fade needs cancelling.
  int fadeTweenId = -1;
  float restVolume = 1.0f;

  static engine::Ref<MusicPlaylistPlayer> Instance() { return instance_; }

  void Awake() override;
  void Start() override;
  void ApplySetting();
  void PlayNext();
  void Pause();
  void FadeIn(float duration);
  void FadeOut(float duration);
  void Fade(float from, float to, float duration);

  static void Describe(engine::TypeBuilder<MusicPlaylistPlayer>& t) {
    t.Field("clipOne", &MusicPlaylistPlayer::clipOne)
        .Field("clipTwo", &MusicPlaylistPlayer::clipTwo)
        .Field("loopClipOne", &MusicPlaylistPlayer::loopClipOne)
        .Field("loopClipTwo", &MusicPlaylistPlayer::loopClipTwo)
        .Method("PlayNext", &MusicPlaylistPlayer::PlayNext)
        .Method("ApplySetting", &MusicPlaylistPlayer::ApplySetting);
  }

 private:
  inline static engine::Ref<MusicPlaylistPlayer> instance_;
};
