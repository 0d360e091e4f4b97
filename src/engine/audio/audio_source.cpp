/*
 * Simulates playback by arithmetic on the engine's real-time clock, with no per-frame update. A
 * start stores when and how fast the clip plays, a one-shot stores only when it ends, and
 * isPlaying and time work out the rest when asked. Resuming from a pause moves those stored times
 * forward by its length. Pause, UnPause and Stop are logged even when they change nothing, while a
 * Play without a clip is not.
 */
#include "engine/audio/audio_source.h"

#include <cmath>
#include <limits>

#include "engine/clr/log.h"
#include "engine/loop/time.h"

namespace engine {

double AudioSource::Now() const { return Engine::Current().clock().realtime; }

AudioEvent AudioSource::MakeEvent(AudioEvent::Kind kind, const Ref<AudioClip>& played, float eventVolume) const {
  AudioEvent e;
  e.kind = kind;
  // Holds for accepted calls; RejectIfDisabled overwrites it with the refused call.
  e.request = kind;
  const AudioClip* c = played.Get();
  e.clip = c ? c->name() : std::string();
  e.volume = eventVolume;
  e.pitch = pitch;
  e.loop = kind == AudioEvent::Kind::PlayOneShot ? false : loop;
  e.mute = mute;
  e.source = Owner() ? Owner()->name() : std::string();
  e.realtime = Now();
  e.frame = Time::frameCount();
  return e;
}

bool AudioSource::RejectIfDisabled(AudioEvent::Kind request, const Ref<AudioClip>& played) {
  if (isActiveAndEnabled()) return false;
  Debug::LogWarning("Can not play a disabled audio source");
  AudioEvent e = MakeEvent(AudioEvent::Kind::Rejected, played, volume);
  e.request = request;
  AudioLog::Current().Record(std::move(e));
  return true;
}

void AudioSource::Play() {
  if (RejectIfDisabled(AudioEvent::Kind::Play, clip)) return;
  const AudioClip* c = clip.Get();
  if (!c) return;
  const double now = Now();
  if (paused_) {
    // The one-shots resume; the clip starts over.
    for (double& end : oneShotEnds_) end += now - pausedAt_;
    paused_ = false;
  }
  playing_ = true;
  startedAt_ = now;
  // Rate and length are fixed here, so changing pitch or clip later leaves the current sound's
  // timing alone.
  rate_ = std::fabs(static_cast<double>(pitch));
  length_ = c->length();
  AudioLog::Current().Record(MakeEvent(AudioEvent::Kind::Play, clip, volume));
}

void AudioSource::PlayOneShot(Ref<AudioClip> oneShot, float volumeScale) {
  if (RejectIfDisabled(AudioEvent::Kind::PlayOneShot, oneShot)) return;
  const AudioClip* c = oneShot.Get();
  if (!c) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip");
    return;
  }
  const double rate = std::fabs(static_cast<double>(pitch));
  // A 3-second clip at pitch 1.5 or -1.5 ends after 2 seconds. Pitch 0 never reaches the end, so
  // that one-shot counts as sounding until Silence clears it.
  const double duration = rate == 0 ? std::numeric_limits<double>::infinity() : c->length() / rate;
  // A one-shot started while paused waits with the rest.
  oneShotEnds_.push_back((paused_ ? pausedAt_ : Now()) + duration);
  AudioLog::Current().Record(MakeEvent(AudioEvent::Kind::PlayOneShot, oneShot, volume * Mathf::Max(volumeScale, 0.0f)));
}

void AudioSource::Pause() {
  AudioLog::Current().Record(MakeEvent(AudioEvent::Kind::Pause, clip, volume));
  // A silent source must not become paused, or a one-shot started later would be held at pausedAt_
  // instead of playing.
  if (paused_ || !isPlaying()) return;
  paused_ = true;
  pausedAt_ = Now();
}

void AudioSource::UnPause() {
  AudioLog::Current().Record(MakeEvent(AudioEvent::Kind::UnPause, clip, volume));
  if (!paused_) return;
  // Started at 10, paused at 14 and resumed at 20, the shift is 6 and the start becomes 16, so the
  // position is 4 both before and after the pause.
  const double shift = Now() - pausedAt_;
  startedAt_ += shift;
  for (double& end : oneShotEnds_) end += shift;
  paused_ = false;
}

void AudioSource::Stop() {
  AudioLog::Current().Record(MakeEvent(AudioEvent::Kind::Stop, clip, volume));
  Silence();
}

// Kept apart from Stop so that disabling the source ends its sounds without recording a Stop
// request.
void AudioSource::Silence() {
  playing_ = false;
  paused_ = false;
  oneShotEnds_.clear();
}

bool AudioSource::isPlaying() const {
  if (paused_ || !Engine::HasCurrent()) return false;
  const double now = Now();
  if (playing_) {
    // loop is read live, unlike rate_ and length_: clearing it during playback lets the clip run
    // out by elapsed time.
    if (loop || rate_ == 0) return true;
    if ((now - startedAt_) * rate_ < length_) return true;
  }
  for (double end : oneShotEnds_)
    if (now < end) return true;
  return false;
}

float AudioSource::time() const {
  if (!playing_ || !Engine::HasCurrent()) return 0;
  // Measured in clip seconds, not real ones. While looping it wraps: position 7 in a 3-second clip
  // reads as 1.
  const double position = ((paused_ ? pausedAt_ : Now()) - startedAt_) * rate_;
  if (loop) return length_ > 0 ? static_cast<float>(std::fmod(position, length_)) : 0.0f;
  return position < length_ ? static_cast<float>(position) : 0.0f;
}

void AudioSource::set_time(float seconds) {
  if (!playing_) return;
  const double position = Mathf::Clamp(seconds, 0.0f, static_cast<float>(length_));
  const double now = paused_ ? pausedAt_ : Now();
  // The inverse of time(): at clock 20 and rate 1.5, seeking to 3 puts the start at 18. Rate 0
  // would divide by zero, so the start is simply now.
  startedAt_ = rate_ == 0 ? now : now - position / rate_;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip != nullptr) Play();
}

void AudioSource::OnDisable() { Silence(); }

}  // namespace engine
