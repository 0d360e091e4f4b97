/*
 * Chooses the endless track's next chunk and returns its resource path. NextChunk tries a
 * milestone at fixed counts, then a random special chunk, then a regular chunk of the current tier
 * whose entry profile matches the last chunk's exit. ResetChunkChoice must run first, because it
 * fills the pools that regular picks draw from. ChunkCount drives the tier, the milestones and the
 * scenery suffix, and LastChunk carries the profile to the next call.
 */
#include "world/levels/level_definition.h"

#include <cstdint>

#include "core/constants/game_constants.h"
#include "engine/clr/date_time.h"
#include "engine/clr/log.h"
#include "engine/math/random.h"

using engine::Random;
using engine::Ref;

const std::array<std::string, 7> LevelDefinition::SceneryBaseNames = {"rock", "pine", "bush", "stump",
                                                                      "boulder", "birch", "reeds"};
const std::array<std::string, 3> LevelDefinition::SceneryTierSuffixes = {"_dusk", "_ruin", "_frost"};

namespace {
// The chunk must not be null; NextChunk tests its milestone, special and candidates before calling
// this.
std::string PrefabName(const Ref<TrackChunk>& chunk) { return chunk->gameObject()->name(); }
}  // namespace

int LevelDefinition::FirstMilestoneCount() { return GameConstants::tierZeroChunks; }
int LevelDefinition::SecondMilestoneCount() { return GameConstants::tierZeroChunks + GameConstants::tierOneChunks; }
// The last tier begins at the sum of the three constants, and this milestone follows
// tierZeroChunks later. If the constants were 10, 20 and 30, the milestones would fall at 10, 30
// and 70, and tier 3 would start at 60.
int LevelDefinition::ThirdMilestoneCount() {
  return GameConstants::tierTwoChunks + GameConstants::tierOneChunks + 2 * GameConstants::tierZeroChunks;
}

int LevelDefinition::DifficultyTier(int chunkCount) {
  const int zero = GameConstants::tierZeroChunks;
  const int one = zero + GameConstants::tierOneChunks;
  const int two = one + GameConstants::tierTwoChunks;
  if (chunkCount < zero) return 0;
  if (chunkCount < one) return 1;
  if (chunkCount < two) return 2;
  return 3;
}

void LevelDefinition::ResetChunkChoice() {
  ChunkCount = 0;
  LastChunk = Ref<TrackChunk>();
  for (auto& pool : TierPools) pool.Clear();
  for (const auto& chunk : AllChunks) {
    if (chunk == nullptr) continue;
    const int tier = static_cast<int>(chunk->Tier);
    // A tier outside the pools is dropped here, because the at() below would throw on it.
    if (tier < 0 || tier >= TierCount) continue;
    TierPools.at(static_cast<std::size_t>(tier)).Add(chunk);
  }
}

std::string LevelDefinition::NextChunk() {
  // Wrapping 32-bit sum of the clock's low bits and the count, reinterpreted as the seed.
  const auto ticks = static_cast<std::uint32_t>(static_cast<std::uint64_t>(engine::DateTime::Now().Ticks()));
  // Adding the count gives two calls within the same clock tick different seeds.
  const std::uint32_t seed = ticks + static_cast<std::uint32_t>(ChunkCount);
  Random::InitState(static_cast<int>(seed));

  const int n = ChunkCount;
  Ref<TrackChunk> milestone;
  if (n == FirstMilestoneCount()) milestone = FirstMilestoneChunk;
  else if (n == SecondMilestoneCount()) milestone = SecondMilestoneChunk;
  else if (n == ThirdMilestoneCount()) milestone = ThirdMilestoneChunk;
  // An unset milestone falls through to the normal choice at the same count. A chosen one raises
  // the count, so it is not picked again before a reset.
  if (milestone != nullptr) {
    ChunkCount += 1;
    LastChunk = milestone;
    return SpecialPrefix + PrefabName(milestone);
  }

  const int r = Random::Range(0, 100);
  const int tier = DifficultyTier(n);

  // Special chunks keep a distance: after one at count 12, the next can come at 18 at the
  // earliest.
  if (n > LastSpecialCount + 5) {
    const int r2 = Random::Range(0, 100);
    if (r2 < GameConstants::specialChunkChance) {
      Ref<TrackChunk> special = tier < SpecialChunks.Count() ? SpecialChunks[tier] : Ref<TrackChunk>();
      if (special != nullptr) {
        // ChunkCount and LastChunk stay as they were, so the next regular chunk continues from the
        // chunk before the special one. Recording n also keeps the following call from choosing
        // another special.
        LastSpecialCount = n;
        return SpecialPrefix + PrefabName(special);
      }
      engine::Debug::LogError("LevelDefinition: no special chunk for " +
                              std::string(TierKindName(static_cast<TierKind>(tier))) + "; a regular chunk follows");
    }
  }

  int wantedEntry = 0;
  int wantedExit = 0;
  float chance = ProfileOneChanceAfterZero;
  bool chanceApplies = true;
  if (LastChunk != nullptr) {
    const int e = LastChunk->ExitProfile;
    if (e == 1) {
      wantedEntry = 1;
      chance = ProfileOneChanceAfterOne;
    } else if (e == 0) {
      wantedEntry = 0;
      chance = ProfileOneChanceAfterZero;
    } else {
      // A profile other than 0 or 1 must be continued by a chunk that leads back to profile 0, so
      // no chance is rolled.
      wantedEntry = e;
      wantedExit = 0;
      chanceApplies = false;
    }
  }
  // r runs from 0 to 99, so a chance of 10 picks exit profile 1 for r from 0 to 9.
  if (chanceApplies) wantedExit = static_cast<float>(r) < chance ? 1 : 0;

  engine::List<Ref<TrackChunk>> candidates;
  for (const auto& chunk : TierPools.at(static_cast<std::size_t>(tier)))
    if (chunk != nullptr && chunk->EntryProfile == wantedEntry && chunk->ExitProfile == wantedExit)
      candidates.Add(chunk);
  if (candidates.Empty()) {
    engine::Debug::LogError("LevelDefinition: no chunk of " + std::string(TierKindName(static_cast<TierKind>(tier))) +
                            " enters with profile " + std::to_string(wantedEntry) + " and leaves with profile " +
                            std::to_string(wantedExit));
    // Count and last chunk are unchanged, so the next call tries the same position again with a
    // new seed.
    return FallbackName;
  }
  Ref<TrackChunk> pick = candidates[Random::Range(0, candidates.Count())];
  ChunkCount += 1;
  LastChunk = pick;
  return RegularPrefix + PrefabName(pick);
}

// Index 1 in tier 2 gives "Scenery/pine_ruin"; tier 0 adds no suffix. The bound 7 must match the
// size of SceneryBaseNames.
std::string LevelDefinition::RandomSceneryName() {
  const int tier = DifficultyTier(ChunkCount);
  std::string name = SceneryBaseNames.at(static_cast<std::size_t>(Random::Range(0, 7)));
  if (tier >= 1 && tier <= 3) name += SceneryTierSuffixes.at(static_cast<std::size_t>(tier - 1));
  return SceneryPrefix + name;
}

int LevelDefinition::TotalStars() {
  int total = 0;
  for (const auto& set : LevelSets)
    if (set != nullptr) total += set->TotalStars();
  return total;
}
