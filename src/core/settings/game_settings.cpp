/*
 * Stores each on/off setting as an integer preference through one pair of helpers that the getters
 * and setters share. Nothing is cached here, so a getter asks the preferences on each call.
 */
#include "core/settings/game_settings.h"

#include "core/constants/preference_key.h"
#include "engine/persist/player_prefs.h"

namespace {
// The fallback is what a key with no stored value yields, so 1 makes a setting start on and 0
// makes it start off. Any stored number other than 1, such as 2, reads as off.
bool Read(const std::string& key, int fallback) { return engine::PlayerPrefs::GetInt(key, fallback) == 1; }
void Write(const std::string& key, bool on) { engine::PlayerPrefs::SetInt(key, on ? 1 : 0); }
}  // namespace

bool GameSettings::SoundEnabled() { return Read(PreferenceKey::SoundEnabled, 1); }
void GameSettings::SetSoundEnabled(bool on) { Write(PreferenceKey::SoundEnabled, on); }
bool GameSettings::MusicEnabled() { return Read(PreferenceKey::MusicEnabled, 1); }
void GameSettings::SetMusicEnabled(bool on) { Write(PreferenceKey::MusicEnabled, on); }
bool GameSettings::OptionA() { return Read(PreferenceKey::OptionA, 0); }
void GameSettings::SetOptionA(bool on) { Write(PreferenceKey::OptionA, on); }
bool GameSettings::OptionB() { return Read(PreferenceKey::OptionB, 1); }
void GameSettings::SetOptionB(bool on) { Write(PreferenceKey::OptionB, on); }
bool GameSettings::ExtraOption() { return Read(PreferenceKey::ExtraOption, 0); }
void GameSettings::SetExtraOption(bool on) { Write(PreferenceKey::ExtraOption, on); }
