/*
 * Checks how a level definition picks the next track chunk and names scenery. The count of chunks
 * so far selects a difficulty tier, and the exit profile of the last chunk restricts which one may
 * follow. Special and milestone chunks can take the place of a regular choice. Random draws are
 * scripted and the clock is frozen, so each test can state which draws a choice consumes and in
 * what order.
 */
#include "world/levels/level_definition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/clr/date_time.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/scene/scriptable_object.h"
#include "../support/game_fixture.h"

using engine::GameObject;
using engine::Random;
using engine::Ref;

namespace {

TEST(LevelDefinitionTier, GrowsWithTheChunkCount) {
  // Both sides of each threshold are listed: the tier rises at 10, 25 and 15025.
  const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, 1}, {24, 1}, {25, 2}, {15024, 2}, {15025, 3}, {99999, 3}};
  for (const auto& [count, tier] : cases) EXPECT_EQ(LevelDefinition::DifficultyTier(count), tier) << "count " << count;
}

class LevelDefinitionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // NextChunk reseeds the random generator from the clock, so a moving clock would make the
    // expected seed unpredictable.
    engine::DateTime::SetNowForTests(engine::DateTime(2025, 3, 1, 8, 30, 0));
    definition = engine::ScriptableObject::CreateInstance<LevelDefinition>();
    for (int tier = 0; tier < 4; ++tier) definition->SpecialChunks.Add(Chunk("special" + std::to_string(tier), tier, 0, 0));
  }

  // Builds a chunk without adding it to the regular ones, which suits specials, milestones and a
  // made-up last chunk.
  Ref<TrackChunk> Chunk(const std::string& name, int tier, int entry, int exit) {
    Ref<TrackChunk> chunk = GameObject::Create(name)->AddComponent<TrackChunk>();
    chunk->Tier = static_cast<TierKind>(tier);
    chunk->EntryProfile = entry;
    chunk->ExitProfile = exit;
    return chunk;
  }

  // The tier pools are built by ResetChunkChoice, so call that after the last chunk has been
  // added.
  Ref<TrackChunk> AddRegular(const std::string& name, int tier, int entry, int exit) {
    Ref<TrackChunk> chunk = Chunk(name, tier, entry, exit);
    definition->AllChunks.Add(chunk);
    return chunk;
  }

  // The next choice with the draws r, then r2 or the candidate index as the call takes them.
  std::string Next(std::vector<double> draws) {
    Random::ScriptForTests(std::move(draws));
    std::string path = definition->NextChunk();
    // Leftover draws mean the choice took a different path than the test assumes, even if the
    // returned name happens to match.
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 0) << "every scripted draw is taken, for " << path;
    Random::ResetForTests();
    return path;
  }

  Ref<LevelDefinition> definition;
};

TEST_F(LevelDefinitionTest, TheFirstSpecialChunkComesNoEarlierThanCountSixAndNeverTwiceInARow) {
  AddRegular("plain", 0, 0, 0);
  AddRegular("plain1", 1, 0, 0);
  definition->ResetChunkChoice();
  for (int count = 0; count < 6; ++count)
    EXPECT_EQ(Next({50, 0}), "Chunks/plain") << "count " << count << " draws no special roll";
  EXPECT_EQ(Next({50, 0}), "Chunks/Bonus/special0") << "count 6 > 0 + 5 draws the roll, and 0 < 15";
  EXPECT_EQ(definition->ChunkCount, 6) << "a special chunk leaves the count";
  EXPECT_EQ(definition->LastSpecialCount, 6);
  EXPECT_EQ(Next({50, 0}), "Chunks/plain") << "the same count right after a special draws no roll";

  definition->ResetChunkChoice();
  EXPECT_EQ(definition->LastSpecialCount, 6) << "the reset keeps it";
  // With the last special at 6 the next roll needs a count above 6 + 5 = 11, so these twelve
  // choices, at counts 0 to 11, draw none. Had the reset cleared it, count 6 would have rolled 0
  // and returned a special chunk.
  for (int count = 0; count < 12; ++count) Next({50, 0});
  EXPECT_EQ(Next({50, 14}), "Chunks/Bonus/special1") << "count 12 in tier 1; 14 < 15";
  EXPECT_EQ(definition->ChunkCount, 12);
}

TEST_F(LevelDefinitionTest, AMilestoneAtItsCountIsReturnedWithoutADraw) {
  AddRegular("plain", 2, 0, 0);
  definition->FirstMilestoneChunk = Chunk("gate", 1, 0, 2);
  definition->ResetChunkChoice();
  definition->ChunkCount = 10;
  const auto ticks = static_cast<std::uint32_t>(engine::DateTime::Now().Ticks());
  // The same seed NextChunk uses: the low 32 bits of the ticks plus the chunk count, added as
  // unsigned so that a wrap is well defined.
  Random::InitState(static_cast<int>(ticks + 10u));
  const Random::State seeded = Random::state();
  EXPECT_EQ(definition->NextChunk(), "Chunks/Bonus/gate");
  EXPECT_EQ(Random::state(), seeded) << "reseeded, then nothing drawn";
  EXPECT_EQ(definition->ChunkCount, 11);
  EXPECT_EQ(definition->LastChunk, definition->FirstMilestoneChunk);

  definition->ChunkCount = 25;  // no second milestone: a regular choice
  // The gate leaves with profile 2, which would ask for a chunk entering with 2. Clearing it makes
  // the choice start from profile 0, which "plain" fits.
  definition->LastChunk = Ref<TrackChunk>();
  // The draws are r, then the special roll, due since 25 > 0 + 5 and missed since 50 is not below
  // 15, then the candidate index.
  EXPECT_EQ(Next({50, 50, 0}), "Chunks/plain");
}

// After an exit profile e and a roll r, the chooser wants (entry, exit).
TEST_F(LevelDefinitionTest, TheNextChunkContinuesTheExitProfile) {
  for (int entry = 0; entry <= 2; ++entry)
    for (int exit = 0; exit <= 1; ++exit)
      AddRegular("p" + std::to_string(entry) + std::to_string(exit), 0, entry, exit);
  definition->ResetChunkChoice();
  struct Case {
    int lastExit;  // -1: no chunk yet
    int r;
    std::string path;
  };
  const Case cases[] = {
      {-1, 9, "Chunks/p01"}, {-1, 10, "Chunks/p00"}, {0, 9, "Chunks/p01"},  {0, 10, "Chunks/p00"},
      {1, 24, "Chunks/p11"}, {1, 25, "Chunks/p10"},  {2, 0, "Chunks/p20"},  {2, 99, "Chunks/p20"},
  };
  for (const Case& c : cases) {
    // A count of 0 keeps every case in tier 0 and below the point where a special roll would take
    // a draw.
    definition->ChunkCount = 0;
    definition->LastChunk = c.lastExit < 0 ? Ref<TrackChunk>() : Chunk("last", 0, 0, c.lastExit);
    // An exit of 1 is wanted for r below 10 after profile 0 or no chunk, and for r below 25 after
    // profile 1. After profile 2 both extremes of r lead to exit 0.
    EXPECT_EQ(Next({static_cast<double>(c.r), 0}), c.path) << "after exit " << c.lastExit << " with r " << c.r;
  }
}

TEST_F(LevelDefinitionTest, NoCandidateLogsAndAnswersTheFallbackWithoutCounting) {
  AddRegular("wide", 0, 0, 0);
  AddRegular("elsewhere", 2, 1, 1);
  AddRegular("untiered", 7, 0, 0);
  definition->ResetChunkChoice();
  EXPECT_EQ(definition->TierPools[0].Count(), 1);
  EXPECT_EQ(definition->TierPools[2].Count(), 1);
  // One draw is scripted because the search fails before a candidate index is needed.
  EXPECT_EQ(Next({5}), LevelDefinition::FallbackName) << "r 5 wants (0, 1)";
  EXPECT_EQ(definition->ChunkCount, 0);
  EXPECT_TRUE(log().Contains("no chunk of Tier0 enters with profile 0 and leaves with profile 1", engine::LogLevel::Error));
}

TEST_F(LevelDefinitionTest, AMissingSpecialChunkIsLoggedAndARegularChunkChosen) {
  AddRegular("plain", 0, 0, 0);
  definition->SpecialChunks = {};
  definition->ResetChunkChoice();
  definition->ChunkCount = 6;
  // The roll of 0 hits, no special chunk exists for the tier, and the third draw then picks a
  // regular one. The last special count stays at 0, so the failed attempt does not delay the next
  // roll.
  EXPECT_EQ(Next({50, 0, 0}), "Chunks/plain");
  EXPECT_TRUE(log().Contains("no special chunk for Tier0", engine::LogLevel::Error));
  EXPECT_EQ(definition->LastSpecialCount, 0);
}

TEST_F(LevelDefinitionTest, SceneryCarriesTheTierSuffixFromTierOne) {
  definition->ChunkCount = 0;
  Random::ScriptForTests({0, 6});
  EXPECT_EQ(definition->RandomSceneryName(), "Scenery/rock");
  EXPECT_EQ(definition->RandomSceneryName(), "Scenery/reeds");
  const std::pair<int, std::string> tiers[] = {{10, "Scenery/rock_dusk"}, {25, "Scenery/rock_ruin"},
                                               {15025, "Scenery/rock_frost"}};
  for (const auto& [count, name] : tiers) {
    definition->ChunkCount = count;
    // The same draw of 0 picks "rock" in each tier, so only the suffix differs.
    Random::ScriptForTests({0});
    EXPECT_EQ(definition->RandomSceneryName(), name) << "count " << count;
  }
}

}  // namespace
