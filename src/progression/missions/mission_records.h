#pragma once
// The mission file's form: the root record, every mission class with its own members in a fixed order,
// the reward and the float queue, in the binary object-graph format the progress file uses. The record
// and member names are the names written into the file, so they never change.
#include <string>
#include <string_view>

#include "engine/clr/collections.h"
#include "engine/serial/nrbf/graph.h"
#include "engine/serial/nrbf/schema.h"
#include "progression/missions/mission.h"

// The root of the mission file. A slot is none when empty.
struct MissionSaveData {
  engine::List<engine::Ptr<Mission>> missions;
  engine::Ptr<Mission> slotMission1;
  engine::Ptr<Mission> slotMission2;
  engine::Ptr<Mission> weeklyMission;
};

inline constexpr std::string_view kMissionRootRecord = "MissionSaveData";

// Adds the mission records (the root, the mission classes, Reward) to a schema that holds ItemState.
void AddMissionRecords(engine::nrbf::Schema& schema);
// The allow-list the mission file is read against: ItemState and the mission records, nothing else.
const engine::nrbf::Schema& MissionSchema();

// The missions of a graph whose root is a MissionSaveData (InvalidCastException naming both types
// otherwise). A mission comes back as its own class with every member as stored, not listening: the
// manager subscribes what it restores.
MissionSaveData MissionsFromGraph(const engine::nrbf::Graph& graph);
// SerializationException for bytes that are not a well-formed mission graph.
MissionSaveData ReadMissionFile(std::string_view bytes);
// SerializationException for a mission of a class the file has no record for (the base Mission).
std::string WriteMissionFile(const MissionSaveData& data);

// The canonical text dump: "missions=N", then "slot1", "slot2" and "weekly" lines.
std::string DumpMissions(const MissionSaveData& data);
