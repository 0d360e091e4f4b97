/*
 * Connects the switch to the stored music setting and the music players.
 */
#include "ui/settings/music_toggle.h"

#include "core/audio/music_playlist_player.h"
#include "core/audio/music_source.h"
#include "core/settings/game_settings.h"

bool MusicToggle::GetValue() { return GameSettings::MusicEnabled(); }

void MusicToggle::SetValue(bool value) {
  GameSettings::SetMusicEnabled(value);
  // The setting is stored before the players are told to apply it; a player with no instance is
  // skipped.
  if (engine::Ref<MusicSource> music = MusicSource::Instance(); music != nullptr) music->ApplySetting();
  if (engine::Ref<MusicPlaylistPlayer> playlist = MusicPlaylistPlayer::Instance(); playlist != nullptr)
    playlist->ApplySetting();
}
