#pragma once
// AudioSource: plays clips into the AudioLog. A sound lasts its clip's length / |pitch| of real time (the
// clip and pitch at the moment it starts); a looping one lasts until stopped. It is a MonoBehaviour so
// that playOnAwake and stop-on-disable follow the engine's OnEnable and OnDisable.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

namespace engine {

class AudioSource final : public MonoBehaviour {
  ENGINE_OBJECT(AudioSource, MonoBehaviour)

  AudioSource() = default;

  Ref<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;
  bool playOnAwake = true;
  bool mute = false;

  // Starts `clip` from the beginning. A disabled source, or one on an inactive object, logs a warning,
  // records a rejection and plays nothing.
  void Play();
  // Freezes the clip and the one-shots; UnPause resumes them where they were.
  void Pause();
  void UnPause();
  // Ends the clip and every one-shot.
  void Stop();
  // Plays over whatever sounds already; volumeScale below 0 counts as 0.
  void PlayOneShot(Ref<AudioClip> oneShot, float volumeScale = 1.0f);

  // The clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  // The clip's playback position in seconds; 0 when it is not playing.
  float time() const;
  void set_time(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
  }

 private:
  AudioEvent MakeEvent(AudioEvent::Kind kind, const Ref<AudioClip>& played, float eventVolume) const;
  bool RejectIfDisabled(AudioEvent::Kind request, const Ref<AudioClip>& played);
  double Now() const;
  void Silence();

  bool playing_ = false;  // the main clip was started and not stopped (it may have run out since)
  bool paused_ = false;
  double startedAt_ = 0;  // real time at which the clip was at position 0 (shifted by pauses)
  double pausedAt_ = 0;
  double rate_ = 1;       // |pitch| at Play
  double length_ = 0;     // the clip's length at Play
  std::vector<double> oneShotEnds_;
};

}  // namespace engine
