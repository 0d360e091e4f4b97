#pragma once
// The progress file's records as plain data, and the file's binary object-graph form. The record and
// member names here are the names written into the file, so they never change.
#include <optional>
#include <string>
#include <string_view>

#include "engine/clr/collections.h"
#include "engine/serial/nrbf/schema.h"

namespace engine::nrbf {
class Graph;
struct ReadStats;
}

// The library every record class of the game's saved files is written in.
inline constexpr std::string_view kRecordLibrary = "Brindlefox, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Texts are nullable, as the file's strings are: a null text survives a read and a write.
struct NamedCount {
  std::optional<std::string> name;
  int count = 0;
  bool operator==(const NamedCount&) const = default;
};

struct ItemState {
  std::optional<std::string> id;
  bool unlocked = false;
  bool operator==(const ItemState&) const = default;
};

struct LevelResult {
  std::optional<std::string> levelId = std::string();
  float bestTime = -1;  // seconds; -1 = not set
  bool noFail = false;
  bool completed = false;
  bool operator==(const LevelResult&) const = default;
};

// A null list entry stays a null Ptr; the same object listed twice stays one object.
struct PlayerProgressData {
  int coins = 0;
  int counter = 0;
  engine::List<engine::Ptr<NamedCount>> namedCounts;
  engine::List<engine::Ptr<ItemState>> itemStates;
  engine::List<engine::Ptr<LevelResult>> levelResults;
};

// The allow-list the progress file is read against.
const engine::nrbf::Schema& ProgressSchema();

// SerializationException for bytes that are not a well-formed progress graph; InvalidCastException naming
// both types when the root object is not a PlayerProgressData. A null list reads as an empty list.
// `stats`, when given, receives what the read allocated (engine::nrbf::ReadStats).
engine::Ptr<PlayerProgressData> ReadProgressFile(std::string_view bytes, engine::nrbf::ReadStats* stats = nullptr);
// The same for a graph already read (by a reader whose schema holds the progress records).
engine::Ptr<PlayerProgressData> ProgressFromGraph(const engine::nrbf::Graph& graph);
std::string WriteProgressFile(const PlayerProgressData& data);

// The canonical text dump: "coins=N counter=N", then one "count", "item" and "level" line per entry
// (a null entry as "count null"), texts quoted, floats in their shortest round-trip form.
std::string DumpProgress(const PlayerProgressData& data);
