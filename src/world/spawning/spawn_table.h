#pragma once
// The fixed table of what a spawner in a track chunk may place: two groups of weighted prefabs, group 0
// for tier 0 chunks and group 1 for tier 1. Half the picks place nothing; a tier without a group logs and
// places nothing.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/clr/collections.h"
#include "engine/object/ref.h"
#include "world/spawning/spawn_entry.h"
#include "world/spawning/spawn_group.h"

class TrackChunk;

class SpawnTable {
 public:
  // A random integer in [a, b): the engine's shared generator, or a test's own.
  using RandomSource = std::function<int(int a, int b)>;

  // Percent of picks that place nothing.
  static constexpr int spawnChance = 50;
  // Where the entries' prefabs live among the resources.
  static inline const std::string ResourcePrefix = "Spawns/";

  // The two groups with their entries, built once.
  static std::array<SpawnGroup, 2>& groups();
  // Every entry, group 0's then group 1's; empty until the first pick.
  static engine::List<SpawnEntry>& entries();

  static void BuildEntryList();
  // Rolls for a spawn, then picks an entry of the chunk's tier by weight; none for a roll below
  // spawnChance or a tier without entries.
  static std::optional<SpawnEntry> Pick(const engine::Ref<TrackChunk>& chunk);
  static std::optional<SpawnEntry> Pick(const engine::Ref<TrackChunk>& chunk, const RandomSource& random);

  // Every prefab the table can place (for the content check).
  static std::vector<std::string> ResourceNames();
  // The flat list empty again, as at process start (a reset hook between tests).
  static void Reset() { entries().Clear(); }
};
