#include "core/audio/music_playlist_player.h"

#include "core/audio/music_source.h"
#include "core/settings/game_settings.h"
#include "engine/math/random.h"

void MusicPlaylistPlayer::Awake() {
  instance_ = engine::Ref<MusicPlaylistPlayer>(this);
  source = GetComponent<engine::AudioSource>();
  restVolume = source->volume;
  ApplySetting();
}

// The playlist starts once when the player starts, and again after a run's opening clip (the track's
// start), so the game is never left silent after the first run start.
void MusicPlaylistPlayer::Start() { PlayNext(); }

void MusicPlaylistPlayer::ApplySetting() {
  if (!GameSettings::MusicEnabled()) {
    source->set_enabled(false);
  } else if (!source->isPlaying()) {
    source->set_enabled(true);
    // Outside a run, music switched back on with no next clip on its way (its chain ran out while off, or
    // never began) goes on with the next clip, so the playlist resumes instead of playing one clip and
    // falling silent. Waking, the player's own start begins the chain.
    if (started() && !runMode && !IsInvoking("PlayNext")) PlayNext();
    else source->Play();
  }
}

void MusicPlaylistPlayer::PlayNext() {
  if (!GameSettings::MusicEnabled()) return;
  choice = engine::Random::Range(1, 3);
  if (runMode) {
    source->clip = choice == 1 ? loopClipOne : loopClipTwo;
    source->loop = true;
    source->Play();
    return;
  }
  source->clip = choice == 1 ? clipOne : clipTwo;
  source->Play();
  if (source->clip != nullptr) Invoke("PlayNext", source->clip->length() - 0.25f);
}

void MusicPlaylistPlayer::Pause() {
  runMode = true;
  source->Pause();
  CancelInvoke();
}

void MusicPlaylistPlayer::FadeIn(float duration) { Fade(0.0f, restVolume, duration); }
void MusicPlaylistPlayer::FadeOut(float duration) { Fade(source->volume, 0.0f, duration); }

void MusicPlaylistPlayer::Fade(float from, float to, float duration) {
  FadeSourceVolume(gameObject(), source, fadeTweenId, from, to, duration);
}
