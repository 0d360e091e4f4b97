// The spawn table's picks from given rolls: the spawn chance, the weighted walk and its bounds, and the
// tiers without a group.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "engine/math/random.h"
#include "world/spawning/spawn_table.h"
#include "world/track/track_chunk.h"

using namespace engine;

namespace {

class SpawnTableTest : public GameFixture {
 protected:
  static Ref<TrackChunk> ChunkOfTier(int tier) {
    Ref<TrackChunk> chunk = GameObject::Create("Chunk")->AddComponent<TrackChunk>();
    // The cast lets cases name tiers by number, including 2 and 3, which have no spawn group.
    chunk->Tier = static_cast<TierKind>(tier);
    return chunk;
  }

  // Answers the given rolls in turn and records each call's bounds.
  struct Rolls {
    // Taken from the front, one per call. A test must supply at least as many answers as the pick
    // will ask for, since reading the front of an empty deque is undefined.
    std::deque<int> answers;
    std::vector<std::string> asked;
    SpawnTable::RandomSource Source() {
      // The source captures `this`, so the Rolls object has to outlive the pick that uses it.
      return [this](int a, int b) {
        // Bounds are kept as text such as "0..120", so one joined string later checks the number
        // of draws, their order and their ranges.
        asked.push_back(std::to_string(a) + ".." + std::to_string(b));
        const int answer = answers.front();
        answers.pop_front();
        return answer;
      };
    }
  };
};

// A first roll of 50 or more spawns. The second is held against running totals of 50, 100 and 120:
// in tier 0, 49 gives id 0, 50 and 99 give id 1, and 100 gives id 2. Tier 1 gives ids 3 to 5 by
// the same totals.
TEST_F(SpawnTableTest, RollsPickByTheSpawnChanceAndTheWeightsOfTheChunksTier) {
  struct Case {
    int tier;
    std::vector<int> rolls;  // the spawn roll, then the weighted one
    // Empty when nothing should spawn; `asked` then holds the chance roll alone, as no weighted
    // roll follows.
    std::optional<int> id;
    std::string asked;
  };
  const std::vector<Case> cases = {
      {0, {49}, std::nullopt, "0..100"},             // below the chance: nothing
      {0, {0}, std::nullopt, "0..100"},
      {0, {50, 0}, 0, "0..100 0..120"},              // the first roll that spawns
      {0, {99, 49}, 0, "0..100 0..120"},
      {0, {50, 50}, 1, "0..100 0..120"},
      {0, {50, 99}, 1, "0..100 0..120"},
      {0, {50, 100}, 2, "0..100 0..120"},
      {0, {50, 119}, 2, "0..100 0..120"},
      {1, {50, 0}, 3, "0..100 0..120"},
      {1, {50, 99}, 4, "0..100 0..120"},             // running totals 50, 100, 120
      {1, {50, 100}, 5, "0..100 0..120"},
  };
  for (const Case& c : cases) {
    Rolls rolls{{c.rolls.begin(), c.rolls.end()}, {}};
    const std::optional<SpawnEntry> picked = SpawnTable::Pick(ChunkOfTier(c.tier), rolls.Source());
    std::string asked;
    for (const std::string& a : rolls.asked) asked += (asked.empty() ? "" : " ") + a;
    const std::string at = "tier " + std::to_string(c.tier) + ", rolls " + std::to_string(c.rolls.front()) +
                           (c.rolls.size() > 1 ? ", " + std::to_string(c.rolls.back()) : "");
    EXPECT_EQ(asked, c.asked) << at;
    // Stops on a mismatch, because value() below would throw on an empty pick.
    ASSERT_EQ(picked.has_value(), c.id.has_value()) << at;
    if (!c.id.has_value()) continue;
    EXPECT_EQ(picked.value().id, c.id.value()) << at;
    EXPECT_EQ(picked.value().group, c.tier) << at;
  }
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(SpawnTableTest, ATierWithoutAGroupLogsItsNameAndSpawnsNothing) {
  for (const int tier : {2, 3}) {
    // Cleared for each tier, so an error logged for tier 2 cannot satisfy the check for tier 3.
    log().Clear();
    // The 50 passes the spawn chance, so the pick gets as far as looking for the group; the 0
    // stays unused.
    Rolls rolls{{50, 0}, {}};
    EXPECT_FALSE(SpawnTable::Pick(ChunkOfTier(tier), rolls.Source()).has_value()) << "tier " << tier;
    EXPECT_EQ(rolls.asked.size(), 1u) << "no weighted roll without entries: tier " << tier;
    EXPECT_TRUE(log().Contains(std::string(TierKindName(static_cast<TierKind>(tier))), LogLevel::Error))
        << "tier " << tier;
  }
}

TEST_F(SpawnTableTest, TheFlatListIsBuiltAtTheFirstPickGroupZeroFirst) {
  // The list is static, so this holds only if no earlier pick has left entries behind when the
  // test starts.
  EXPECT_TRUE(SpawnTable::entries().Empty()) << "nothing built before it is needed";
  // A roll of 0 is below the spawn chance: the pick yields nothing and still builds the list.
  Rolls rolls{{0}, {}};
  SpawnTable::Pick(ChunkOfTier(0), rolls.Source());
  std::vector<int> ids;
  for (const SpawnEntry& entry : SpawnTable::entries()) ids.push_back(entry.id);
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  SpawnTable::BuildEntryList();
  EXPECT_EQ(SpawnTable::entries().Count(), 6) << "a rebuild empties the list first";
}

TEST_F(SpawnTableTest, WithoutAGivenSourceThePickDrawsFromTheSharedGenerator) {
  // The 50 passes the spawn chance and 110 lies past tier 1's running total of 100, which picks
  // its last entry, id 5. With no scripted draw left, both rolls came from the shared generator.
  Random::ScriptForTests({50, 110});
  const std::optional<SpawnEntry> picked = SpawnTable::Pick(ChunkOfTier(1));
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked.value().id, 5);
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
}

}  // namespace
