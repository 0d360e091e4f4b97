#pragma once
// The authored asset that feeds the endless track: every regular chunk prefab, filed into four pools by
// difficulty tier, three milestone chunks and one special chunk per tier. It picks the next chunk by the
// number chosen so far and the previous chunk's exit profile, names the side scenery, and counts the
// stars earned over the game's level sets. Assets are never unloaded, so its counters outlive a track.
#include <array>
#include <string>

#include "engine/clr/collections.h"
#include "engine/object/reflect.h"
#include "engine/scene/scriptable_object.h"
#include "world/levels/level_set_asset.h"
#include "world/track/track_chunk.h"

class LevelDefinition : public engine::ScriptableObject {
  ENGINE_OBJECT(LevelDefinition, engine::ScriptableObject)

 public:
  static constexpr int TierCount = 4;
  // Resource folders of the chunk prefabs: milestone and special chunks, and regular chunks.
  static inline const std::string SpecialPrefix = "Chunks/Bonus/";
  static inline const std::string RegularPrefix = "Chunks/";
  // Answered (without a prefix) when no chunk continues the profiles; no resource has this name.
  static inline const std::string FallbackName = "no_matching_chunk";
  static inline const std::string SceneryPrefix = "Scenery/";

  inline static float ProfileOneChanceAfterZero = 10.0f;
  inline static float ProfileOneChanceAfterOne = 25.0f;
  static const std::array<std::string, 7> SceneryBaseNames;
  // Appended to a scenery base name in tiers 1, 2 and 3.
  static const std::array<std::string, 3> SceneryTierSuffixes;

  engine::Ref<TrackChunk> FirstMilestoneChunk;
  engine::Ref<TrackChunk> SecondMilestoneChunk;
  engine::Ref<TrackChunk> ThirdMilestoneChunk;
  // The special chunk of tier 0, 1, 2 and 3; all four must be set.
  engine::List<engine::Ref<TrackChunk>> SpecialChunks;
  engine::List<engine::Ref<LevelSetAsset>> LevelSets;
  // Every regular chunk of the endless track.
  engine::List<engine::Ref<TrackChunk>> AllChunks;
  // Regular and milestone chunks chosen since the last reset.
  int ChunkCount = 0;
  engine::Ref<TrackChunk> LastChunk;
  std::array<engine::List<engine::Ref<TrackChunk>>, TierCount> TierPools;
  // ChunkCount when the last special chunk was chosen; a reset keeps it.
  int LastSpecialCount = 0;

  // Zero count, no last chunk, pools refilled from AllChunks by tier.
  void ResetChunkChoice();
  // The resource path of the next chunk (or the fallback name when no chunk fits).
  std::string NextChunk();
  static int DifficultyTier(int chunkCount);
  std::string RandomSceneryName();
  int TotalStars();

  // The chunk counts that select the three milestones.
  static int FirstMilestoneCount();
  static int SecondMilestoneCount();
  static int ThirdMilestoneCount();

  static void Describe(engine::TypeBuilder<LevelDefinition>& t) {
    t.Field("FirstMilestoneChunk", &LevelDefinition::FirstMilestoneChunk)
        .Field("SecondMilestoneChunk", &LevelDefinition::SecondMilestoneChunk)
        .Field("ThirdMilestoneChunk", &LevelDefinition::ThirdMilestoneChunk)
        .Field("SpecialChunks", &LevelDefinition::SpecialChunks)
        .Field("LevelSets", &LevelDefinition::LevelSets)
        .Field("AllChunks", &LevelDefinition::AllChunks);
  }
};
