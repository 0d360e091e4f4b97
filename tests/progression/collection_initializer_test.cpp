/*
 * Checks how a collection initializer prepares the player's progress when a scene starts. Its work
 * falls in two phases: the wake, which happens while the component is being added, rereads
 * progress from the file, and the start, which happens in the next Step, resets, unlocks and moves
 * old coins. Options set between the two therefore reach the start but not the wake. Progress
 * lives in one shared instance backed by a file, so cases that share a test clear it or build on
 * what the last one left.
 */
#include "progression/collection/collection_initializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/loop/build.h"
#include "engine/persist/player_prefs.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

class CollectionInitializerTest : public GameFixture {
 protected:
  // By the time this returns the initializer has already woken, but it has not started. Callers
  // can still set its options, and nothing is unlocked until they call Step.
  Ref<CollectionInitializer> Make(std::vector<std::string> itemNames, List<std::string> ids) {
    auto go = GameObject::Create("Collection");
    auto init = go->AddComponent<CollectionInitializer>();
    for (const std::string& name : itemNames) {
      auto item = GameObject::Create(name)->AddComponent<WearableItem>();
      item->itemName = name;
      init->items.Add(item);
    }
    init->itemIds = std::move(ids);
    return init;
  }
  static bool Unlocked(const std::string& id) { return PlayerProgress::Instance()->IsItemUnlocked(id); }
};

TEST_F(CollectionInitializerTest, UnlocksTheStartingItemsCountingBothListsTogether) {
  struct Case {
    bool partial;
    int count;
    std::vector<bool> unlocked;  // Fox Red, Fox Blue, hat, scarf
  };
  // The count runs through the items first and then the ids. With 3, both foxes and the hat are
  // unlocked and the scarf is left out; with 1, only Fox Red is. When partial is false the count
  // is ignored, so 0 still unlocks all four.
  const std::vector<Case> cases = {{false, 0, {true, true, true, true}},
                                   {true, 3, {true, true, true, false}},
                                   {true, 1, {true, false, false, false}},
                                   {true, 0, {false, false, false, false}}};
  for (const Case& c : cases) {
    // Unlocks outlive the initializer that made them, so without this the first case would make
    // the later ones look unlocked.
    PlayerProgress::Instance()->ResetItems();
    auto init = Make({"Fox Red", "Fox Blue"}, {"hat", "scarf"});
    init->partialLoad = c.partial;
    init->partialCount = c.count;
    Step();
    const std::vector<bool> got = {Unlocked("fox_red"), Unlocked("fox_blue"), Unlocked("hat"), Unlocked("scarf")};
    EXPECT_EQ(got, c.unlocked) << "partial " << c.partial << " count " << c.count;
  }
  // The log is not cleared between the cases, so this passes if any of the four wrote the message.
  EXPECT_TRUE(log().Contains("more than one starting item", LogLevel::Error));

  // Unlocked without saving one by one, then saved once for the batch.
  PlayerProgress::Instance()->ResetItems();
  Make({"Fox Red"}, {});
  Step();
  // Drops the progress held in memory, so the next lookup has to come from the file and an unlock
  // that was never saved would be lost.
  PlayerProgress::ResetClassWide();
  EXPECT_TRUE(Unlocked("fox_red")) << "the batch reached the file";
}

TEST_F(CollectionInitializerTest, TheResetRunsOnlyInADevelopmentBuild) {
  for (const bool debug : {false, true}) {
    PlayerProgress::Instance()->Unlock("old_hat");
    // The flag belongs to the whole build and not to the initializer, which is why the test puts
    // it back to false at the end.
    Build::set_isDebugBuild(debug);
    auto init = Make({}, {"fox"});
    init->resetCollection = true;
    Step();
    EXPECT_EQ(Unlocked("old_hat"), !debug) << (debug ? "development" : "release");
    EXPECT_TRUE(Unlocked("fox")) << "the starting items come after the reset";
  }
  Build::set_isDebugBuild(false);
}

TEST_F(CollectionInitializerTest, LegacyCoinsMoveIntoTheProgressOnceAndTheKeyGoes) {
  struct Case {
    int legacy;
    int coinsAfter;
  };
  // A negative balance is not carried over: -40 leaves 0 coins, while the migrated key still
  // records -40 as it was found.
  for (const Case& c : {Case{120, 120}, Case{-40, 0}}) {
    // Progress in memory, the preferences and the progress file are three separate stores. If one
    // kept its data, the 120 coins of the first case could show up in the second.
    PlayerProgress::ResetClassWide();
    PlayerPrefs::DeleteAll();
    std::filesystem::remove(PlayerProgress::FilePath());
    PlayerPrefs::SetInt(PreferenceKey::LegacyCoins, c.legacy);
    Make({}, {});
    Step();
    EXPECT_EQ(PlayerProgress::Instance()->Coins(), c.coinsAfter) << "legacy " << c.legacy;
    EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKey::LegacyCoins)) << "legacy " << c.legacy;
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LegacyCoinsMigrated, 0), c.legacy);
    Make({}, {});
    Step();
    EXPECT_EQ(PlayerProgress::Instance()->Coins(), c.coinsAfter) << "a second start adds nothing";
  }
}

TEST_F(CollectionInitializerTest, ItsWakeReloadsProgressBeforeAnyStartAndCanRemoveItselfWhenDone) {
  Ptr<PlayerProgress> held = PlayerProgress::Instance();
  held->AddCoins(30);
  // Writing the field directly skips the save that AddCoins made, so memory holds 999 while the
  // file still holds 30.
  held->coins = 999;  // not saved: the reload reads the file
  auto init = Make({}, {"fox"});
  EXPECT_EQ(held->Coins(), 30) << "read again at its wake";
  init->destroyWhenDone = true;
  // The first of the two steps runs the start, and the second leaves time for the removal. A Ref
  // compares equal to null once its object is destroyed.
  Step();
  Step();
  EXPECT_EQ(init, nullptr) << "removed after its start";
  EXPECT_TRUE(held->IsItemUnlocked("fox")) << "the progress held from before is the one that changed";
}

}  // namespace
