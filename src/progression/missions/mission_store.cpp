/*
 * Moves the manager's missions to and from one file in the persistent data folder, and reports the
 * outcome of either direction as a MissionsStored event. Loading also decides whether later saves
 * may happen: when the old file could be neither read nor set aside, it blocks saves on the
 * manager, and Save checks that block before it writes. Load therefore has to run before the first
 * save.
 */
#include "progression/missions/mission_store.h"

#include "core/events/event_bus.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "engine/loop/application.h"
#include "engine/persist/file_io.h"
#include "progression/missions/mission_manager.h"
#include "progression/missions/mission_records.h"

using engine::Debug;

namespace {
constexpr const char* kFileName = "missions.dat";
}

std::string MissionStore::FilePath() {
  return engine::PathCombine(engine::Application::persistentDataPath(), kFileName);
}

const char* MissionStore::FileName() { return kFileName; }

void MissionStore::Save() {
  const std::string path = FilePath();
  bool success = false;
  std::string message;
  try {
    // Thrown inside the try, so a blocked save ends like a failed write: the file is untouched and
    // the event reports the failure.
    if (manager->savesBlocked()) throw engine::IOException("the mission file could not be read and is left as it is");
    MissionSaveData data;
    data.slotMission1 = manager->SlotMission1();
    data.slotMission2 = manager->SlotMission2();
    data.weeklyMission = manager->WeeklyMission();
    // The bytes are built before the write begins, so a mission without a record throws while the
    // old file is still whole.
    engine::WriteFileAtomic(path, WriteMissionFile(data));
    success = true;
    message = "Missions saved to " + path;
  } catch (const std::exception& e) {
    message = "Missions not saved: " + engine::DescribeException(e);
  }
  Report(success, message);
}

void MissionStore::Load() {
  const std::string path = FilePath();
  bool success = false;
  std::string message;
  MissionSaveData data;
  try {
    std::optional<std::string> bytes = engine::ReadFileBytes(path);
    // A missing file counts as no success, yet saves stay open so that the first one can create
    // it.
    if (!bytes) {
      message = "No mission file at " + path;
      Debug::LogWarning("[MissionStore] " + message);
    } else {
      data = ReadMissionFile(*bytes);
      success = true;
      message = "Missions loaded from " + path;
    }
  } catch (const engine::IOException& e) {
    // A permission or disk error says nothing about the file: leave it, and write nothing over it.
    message = "Missions not loaded: " + engine::DescribeException(e);
    Debug::LogError("[MissionStore] could not read the mission file, so missions will not be saved: " +
                    engine::DescribeException(e));
    manager->BlockSaves();
  } catch (const std::exception& e) {
    message = "Missions not loaded: " + engine::DescribeException(e);
    try {
      // Once the unusable file is aside, its path is free for the next save.
      engine::KeepAside(path, engine::DescribeException(e));
    } catch (const std::exception& aside) {
      Debug::LogError("[MissionStore] could not keep the bad mission file aside, so missions will not be saved: " +
                      engine::DescribeException(aside));
      manager->BlockSaves();
    }
  }
  // Outside the try, so an exception from Restore is not mistaken for a bad file, which would be
  // moved aside.
  if (success) manager->Restore(data);
  Report(success, message);
}

void MissionStore::Report(bool success, const std::string& message) {
  auto params = engine::MakePlain<ParamTable>();
  params->Set(EventKeys::Success, success);
  params->Set(EventKeys::Message, message);
  EventBus::Instance()->Raise(GameEventId::MissionsStored, params);
}
