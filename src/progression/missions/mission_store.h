#pragma once
// Reads and writes the mission file for one manager, and reports each through GameEventId::MissionsStored.
#include <string>

#include "engine/object/ref.h"

class MissionManager;

class MissionStore {
 public:
  explicit MissionStore(engine::Ref<MissionManager> owner) : manager(std::move(owner)) {}

  engine::Ref<MissionManager> manager;

  static std::string FilePath();
  static const char* FileName();

  // A temporary file, flushed and renamed over the old one: a failed or cut-off save leaves the old file.
  void Save();
  // A file that cannot be read is kept aside under a new name (logged) before anything is saved over it.
  void Load();

 private:
  static void Report(bool success, const std::string& message);
};
