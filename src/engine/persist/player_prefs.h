#pragma once
// Small typed settings that outlive the process. Every change is written through at once to
// "<data folder>/prefs.json", atomically, so a crash never loses or half-applies one.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  // A read of a key holding another type gives the default. Every "@" in a key reads as "_".
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes again if an earlier write failed; otherwise the file is already current.
  static void Save();

  // The file's name in the data folder.
  static const char* FileName();

  // Forgets the store; the next access loads from the current data folder.
  static void ResetForTests();
  static void ReloadFromDisk();
};

}  // namespace engine
