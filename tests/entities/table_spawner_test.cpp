// Spawners in track chunks: what they place from the table's rolls, where, and the spawn prefabs of content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "engine/math/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "entities/pickups/pickup_base.h"
#include "entities/pickups/treasure_chest.h"
#include "entities/spawning/table_spawner.h"
#include "world/spawning/spawn_table.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

// Lays out three chunks of length 10 in order, so rows 0 to 9 fall in tier 0, 10 to 19 in tier 1
// and 20 to 29 in tier 2. The tests choose a tier by choosing a row.
class TableSpawnerTest : public GameFixture {
 protected:
  Ref<TrackManager> track;

  void SetUp() override {
    GameFixture::SetUp();
    ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");
    track = GameObject::Create("Track")->AddComponent<TrackManager>();
    track->IsLevelMode = true;  // no endless chunks of its own
    for (int tier = 0; tier < 3; ++tier) {
      auto chunk = GameObject::Create("Chunk" + std::to_string(tier))->AddComponent<TrackChunk>();
      // The loop index doubles as the enumerator's value, so the order in which the chunks are
      // registered is also the order of the tiers.
      chunk->Tier = static_cast<TierKind>(tier);
      chunk->Length = 10;
      track->RegisterChunk(chunk);
    }
    // The track starts in this step, and its messages have to be out before the log is cleared
    // below, or they would count in the tests that look for errors.
    Step();
    log().Clear();  // the bare track's start says it has no level set or definition
  }

  // A spawner as the content places it, at track cell (x, z).
  static Ref<TableSpawner> PlaceSpawner(int x, int z) {
    Ref<GameObject> prefab = Resources::Load<GameObject>("Spawns/Spawner");
    // Cells are 9 units apart on both axes, so cell (-2, 14) lands at x = -18, z = 126.
    Ref<GameObject> go = Instantiate(prefab, Vector3(static_cast<float>(x) * 9.0f, 0, static_cast<float>(z) * 9.0f),
                                     Quaternion::identity());
    return go->GetComponent<TableSpawner>();
  }

  // Searches from the spawner down, so a pickup placed anywhere but on the spawner or beneath it
  // would be missing from the result.
  static std::vector<Ref<PickupBase>> Placed(const Ref<TableSpawner>& spawner) {
    std::vector<Ref<PickupBase>> out;
    for (const auto& p : spawner->GetComponentsInChildren<PickupBase>(true)) out.push_back(p);
    return out;
  }
};

TEST_F(TableSpawnerTest, ASpawnerPlacesThePickOfItsChunksTierOnItselfOnceWithItsSpawnId) {
  struct Case {
    int row;
    std::vector<double> rolls;
    std::string prefab;  // empty: nothing placed
    int id;
  };
  // The first roll decides whether anything spawns: 49 gives nothing and 50 goes on. The second
  // picks the entry within the tier, so in tier 0 a roll of 0 gives Coin and 119 gives CoinBag.
  // The first case scripts one roll because a spawner that places nothing draws no second one.
  const std::vector<Case> cases = {
      {3, {49}, "", -1},
      {3, {50, 0}, "Coin", 0},
      {5, {50, 119}, "CoinBag", 2},
      {14, {50, 99}, "Gem", 4},  // row 14 lies in the tier 1 chunk
      {19, {99, 50}, "Gem", 4},
  };
  for (const Case& c : cases) {
    // The script has to be in place before the spawner exists, since its start draws from it. The
    // check for zero draws left then shows that it took exactly the scripted number.
    Random::ScriptForTests(c.rolls);
    Ref<TableSpawner> spawner = PlaceSpawner(-2, c.row);
    Step();
    const std::string at = "row " + std::to_string(c.row) + ", first roll " + std::to_string(c.rolls.front());
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 0) << at;
    EXPECT_EQ(spawner->chunk, track->FindChunk(c.row)) << at;
    EXPECT_FALSE(spawner->placeholder->activeSelf()) << "the placeholder hides at start: " << at;
    const std::vector<Ref<PickupBase>> placed = Placed(spawner);
    // Fatal on a mismatch, because front() below must not be called on an empty list.
    ASSERT_EQ(placed.size(), c.prefab.empty() ? 0u : 1u) << at;
    EXPECT_EQ(spawner->spawnEffect->isPlaying(), !c.prefab.empty()) << "the effect plays only for a spawn: " << at;
    if (c.prefab.empty()) continue;
    const Ref<PickupBase>& pickup = placed.front();
    EXPECT_EQ(pickup->gameObject()->name(), c.prefab + "(Clone)") << at;
    EXPECT_EQ(pickup->spawnId, c.id) << at;
    EXPECT_EQ(pickup->transform()->parent(), spawner->transform()) << at;
    EXPECT_TRUE(ExactlyEquals(pickup->transform()->position(), spawner->transform()->position())) << at;
    RunFor(1.0f);
    EXPECT_EQ(Placed(spawner).size(), 1u) << "a spawner spawns once: " << at;
  }
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(TableSpawnerTest, ASpawnerOffTheTrackOrInATierWithoutAGroupLogsAndSpawnsNothing) {
  struct Case {
    int row;
    std::string logged;
  };
  for (const Case& c : {Case{25, "Tier2"}, Case{40, "in no track chunk"}}) {
    log().Clear();
    // 99 is a first roll that spawns in the test above, so an empty result here comes from the
    // missing group or chunk and not from the roll.
    Random::ScriptForTests({99, 0});
    Ref<TableSpawner> spawner = PlaceSpawner(0, c.row);
    Step();
    EXPECT_TRUE(Placed(spawner).empty()) << "row " << c.row;
    EXPECT_TRUE(log().Contains(c.logged, LogLevel::Error)) << "row " << c.row;
    EXPECT_FALSE(spawner->spawnEffect->isPlaying()) << "row " << c.row;
    // A spawner that gives up early may leave rolls unused, and those must not reach the next
    // case.
    Random::ResetForTests();
  }
}

TEST_F(TableSpawnerTest, EveryEntryOfTheTableIsAContentPrefabWithAPickup) {
  // No spawner runs in this test, so the list is built by a direct call before it is read.
  SpawnTable::BuildEntryList();
  for (const SpawnEntry& entry : SpawnTable::entries()) {
    Ref<GameObject> prefab = Resources::Load<GameObject>(SpawnTable::ResourcePrefix + entry.prefabName);
    ASSERT_NE(prefab, nullptr) << entry.prefabName;
    EXPECT_NE(prefab->GetComponent<PickupBase>(), nullptr) << entry.prefabName;
  }
  // The loop accepts whatever pickup a prefab carries, so the chest's own type is checked
  // separately.
  Ref<GameObject> chest = Resources::Load<GameObject>(SpawnTable::ResourcePrefix + "chest");
  EXPECT_NE(chest->GetComponent<TreasureChest>(), nullptr) << "the tier 1 rarity is a chest";
}

}  // namespace
