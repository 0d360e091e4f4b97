/*
 * Builds a two-group table once and picks from it in two draws: the first decides whether anything
 * spawns, the second walks the weights of the entries whose group equals the chunk's tier. The
 * walk reads a flat copy of the groups, filled by the first pick and kept until it is cleared.
 */
#include "world/spawning/spawn_table.h"

#include "engine/clr/log.h"
#include "engine/math/random.h"
#include "world/track/track_chunk.h"

namespace {

std::array<SpawnGroup, 2> BuildGroups() {
  std::array<SpawnGroup, 2> groups;
  groups.at(0).first = 0;
  groups.at(0).second = 500;
  groups.at(0).entries = {{0, "coin_single", 100, 0, 50}, {1, "coin_stack", 100, 0, 50}, {2, "coin_bag", 150, 0, 20}};
  groups.at(1).first = 2;
  groups.at(1).second = 500;
  groups.at(1).entries = {{3, "gem_small", 100, 1, 50}, {4, "gem", 100, 1, 50}, {5, "chest", 150, 1, 20}};
  return groups;
}

int SharedRange(int a, int b) { return engine::Random::Range(a, b); }

}  // namespace

std::array<SpawnGroup, 2>& SpawnTable::groups() {
  static std::array<SpawnGroup, 2> groups = BuildGroups();
  return groups;
}

engine::List<SpawnEntry>& SpawnTable::entries() {
  static engine::List<SpawnEntry> entries;
  return entries;
}

void SpawnTable::BuildEntryList() {
  entries().Clear();
  for (const SpawnGroup& group : groups())
    for (const SpawnEntry& entry : group.entries) entries().Add(entry);
}

std::optional<SpawnEntry> SpawnTable::Pick(const engine::Ref<TrackChunk>& chunk) { return Pick(chunk, SharedRange); }

std::optional<SpawnEntry> SpawnTable::Pick(const engine::Ref<TrackChunk>& chunk, const RandomSource& random) {
  if (entries().Empty()) BuildEntryList();
  // Draws 0 to 49 place nothing and 50 to 99 go on, so a pick uses one draw or two.
  if (random(0, 100) < spawnChance) return std::nullopt;

  const int tier = static_cast<int>(chunk->Tier);
  std::vector<SpawnEntry> candidates;
  int sum = 0;
  for (const SpawnEntry& entry : entries()) {
    if (entry.group != tier) continue;
    candidates.push_back(entry);
    sum += entry.weight;
  }
  // Checked before the second draw, which would otherwise get the empty range from 0 to 0.
  if (candidates.empty()) {
    engine::Debug::LogError(std::string("SpawnTable: nothing to spawn in a chunk of tier ") + TierKindName(chunk->Tier));
    return std::nullopt;
  }
  // With weights 50, 50 and 20 the sum is 120: r below 50 takes the first entry, 50 to 99 the
  // second and 100 to 119 the third.
  const int r = random(0, sum);
  int total = 0;
  for (const SpawnEntry& entry : candidates) {
    total += entry.weight;
    if (r < total) return entry;
  }
  engine::Debug::LogError("SpawnTable: the weighted walk ended without a pick");
  return std::nullopt;
}

// Reads the groups, not the flat list, so it works before any pick.
std::vector<std::string> SpawnTable::ResourceNames() {
  std::vector<std::string> names;
  for (const SpawnGroup& group : groups())
    for (const SpawnEntry& entry : group.entries) names.push_back(ResourcePrefix + entry.prefabName);
  return names;
}
