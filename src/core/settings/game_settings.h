#pragma once
// The player's on/off settings, each one integer preference read as on when it is 1.
#include "engine/object/mono_behaviour.h"

class GameSettings : public engine::MonoBehaviour {
  ENGINE_OBJECT(GameSettings, engine::MonoBehaviour)

  static bool SoundEnabled();
  static void SetSoundEnabled(bool on);
  static bool MusicEnabled();
  static void SetMusicEnabled(bool on);
  static bool OptionA();
  static void SetOptionA(bool on);
  static bool OptionB();
  static void SetOptionB(bool on);
  static bool ExtraOption();
  static void SetExtraOption(bool on);
};
