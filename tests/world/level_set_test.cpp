/*
 * Covers the path from a recorded level result to stars, set totals and unlocking. Results live in
 * the player progress under a level id, and a level looks its own up by that id, so renaming a
 * level changes which result it shows. Sets derive the ids from their own id and the list order.
 * Unlocking compares a set's requirement with the stars of all sets in the track's definition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress/player_progress.h"
#include "engine/object/game_object.h"
#include "engine/scene/scriptable_object.h"
#include "../support/game_fixture.h"
#include "world/levels/level_catalog_asset.h"
#include "world/levels/level_definition.h"
#include "world/levels/level_descriptor.h"
#include "world/levels/level_set_asset.h"
#include "world/track/track_manager.h"

using engine::GameObject;
using engine::Ref;

namespace {

class LevelSetTest : public GameFixture {
 protected:
  Ref<LevelDescriptor> Level(const std::string& id, float targetTime = 30.0f) {
    Ref<LevelDescriptor> level = GameObject::Create(id)->AddComponent<LevelDescriptor>();
    level->SetId(id);
    level->targetTime = targetTime;
    return level;
  }
  Ref<LevelSetAsset> Set(const std::string& setId, int levels, int requiredStars = 0) {
    Ref<LevelSetAsset> set = engine::ScriptableObject::CreateInstance<LevelSetAsset>();
    set->setId = setId;
    set->requiredStars = requiredStars;
    // The levels start with a placeholder id, which shows afterwards whether AssignLevelIds
    // replaced it.
    for (int i = 0; i < levels; ++i) set->levels.Add(Level("unnamed"));
    set->AssignLevelIds();
    return set;
  }
  void Record(const std::string& id, float bestTime, bool completed, bool noFail) {
    LevelResult result;
    result.bestTime = bestTime;
    result.completed = completed;
    result.noFail = noFail;
    // Writes straight to the progress without going through a level, so a level that is already
    // loaded has to notice the change by itself.
    PlayerProgress::Instance()->RecordLevelResult(id, result);
  }
};

TEST_F(LevelSetTest, StarsComeFromCompletionTargetTimeAndNoFail) {
  struct Case {
    bool completed;
    float bestTime;
    bool noFail;
    int stars;
  };
  // The three stars are independent: a no-fail or a fast time counts even without completion. A
  // best time of -1 means none was set and earns no time star, although it is below the target of
  // 30.
  const Case cases[] = {
      {true, -1, false, 1},  {true, 10, true, 3},   {true, 30, false, 1},  // equal to the target: no time star
      {true, 29.9f, false, 2}, {false, 10, false, 1}, {false, -1, true, 1}, {true, 31, true, 2},
  };
  int i = 0;
  for (const Case& c : cases) {
    // An id of its own for each case keeps one case's record from affecting the next.
    const std::string id = "level_case_" + std::to_string(i++);
    Record(id, c.bestTime, c.completed, c.noFail);
    Ref<LevelDescriptor> level = Level(id, 30.0f);
    EXPECT_EQ(level->Stars(), c.stars) << id << ": completed " << c.completed << ", best " << c.bestTime
                                       << ", no-fail " << c.noFail;
  }
}

TEST_F(LevelSetTest, ANeverPlayedLevelHasNoStarsAndGetsAnEmptyRecordThatLaterResultsShowThrough) {
  Ref<LevelDescriptor> level = Level("level_fresh_0");
  const int before = PlayerProgress::Instance()->levelResults.Count();
  // Asking for the stars is what creates the empty record. The later query reuses it, which is why
  // the count below grows by one and not two.
  EXPECT_EQ(level->Stars(), 0);
  EXPECT_FALSE(level->IsUnderTargetTime());
  ASSERT_EQ(PlayerProgress::Instance()->levelResults.Count(), before + 1);
  EXPECT_EQ(level->GetResult()->bestTime, -1.0f);

  LevelResult won;
  won.completed = true;
  won.bestTime = 12;
  level->SaveResult(won);
  // One star for completion and one for 12 seconds against the target of 30.
  EXPECT_EQ(level->Stars(), 2) << "the cache is the progress's own record";
  level->ClearCache();
  EXPECT_EQ(level->Stars(), 2);

  Ref<LevelDescriptor> nameless = Level("");
  EXPECT_EQ(nameless->Stars(), 0);
  EXPECT_TRUE(log().Contains("a level without an id", engine::LogLevel::Error));
  EXPECT_EQ(PlayerProgress::Instance()->levelResults.Count(), before + 1) << "a nameless level stores nothing";
}

TEST_F(LevelSetTest, AReloadOfProgressIsWhatTheLevelsReadFromThen) {
  Record("level_reload_0", 40, true, false);
  Ref<LevelDescriptor> level = Level("level_reload_0");
  // Loads the level's result before the reload, with 40 seconds missing the target. A level that
  // held on to this old record would still answer 1 below.
  ASSERT_EQ(level->Stars(), 1);

  PlayerProgress::Load();  // the collection screen reloads progress from the file
  Record("level_reload_0", 12, true, true);
  EXPECT_EQ(level->Stars(), 3) << "the reloaded progress holds the result";
  EXPECT_EQ(level->GetResult()->bestTime, 12.0f) << "the previous best comes from the reloaded record";
  EXPECT_TRUE(level->GetResult() == PlayerProgress::Instance()->GetLevelResult("level_reload_0"));
}

TEST_F(LevelSetTest, ASetNamesItsLevelsInOrderAndCountsItsStars) {
  Ref<LevelSetAsset> set = Set("meadow", 4);
  EXPECT_EQ(set->MaxStars(), 12);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(set->levels[i]->Number(), i + 1);
    EXPECT_EQ(set->levels[i]->Id(), "level_meadow_" + std::to_string(i));
  }
  Record("level_meadow_1", 5, true, true);
  Record("level_meadow_3", -1, true, false);
  // Level 1 is completed, fast and without a fail for 3 stars. Level 3 has completion alone for 1.
  EXPECT_EQ(set->TotalStars(), 3 + 1);

  set->levels.Insert(0, set->levels[3]);  // reordered: the ids follow the list
  // The insert pushed the old fourth entry from index 3 to 4, so this removes the duplicate and
  // leaves the last level in front.
  set->levels.RemoveAt(4);
  set->AssignLevelIds();
  set->ResetLevels();
  EXPECT_EQ(set->levels[0]->Id(), "level_meadow_0");
  EXPECT_EQ(set->levels[0]->Stars(), 0) << "results follow the ids, which follow the list";
  // The level that used to be first now has the id level_meadow_1 and shows the 3 stars recorded
  // under it.
  EXPECT_EQ(set->levels[1]->Stars(), 3);

  Ref<LevelSetAsset> unnamed = Set("", 2);
  EXPECT_TRUE(log().Contains("without a set id", engine::LogLevel::Error));
  EXPECT_EQ(unnamed->levels[1]->Id(), "unnamed") << "ids stay as they were";

  Ref<LevelCatalogAsset> catalog = engine::ScriptableObject::CreateInstance<LevelCatalogAsset>();
  catalog->sets = {set, unnamed, Ref<LevelSetAsset>()};
  // 4 + 2 levels: the null set in the list is skipped.
  EXPECT_EQ(catalog->TotalLevels(), 6);
}

TEST_F(LevelSetTest, ASetUnlocksWhenTheStarsOfEverySetReachItsRequirement) {
  Ref<LevelSetAsset> first = Set("first", 2, 0);
  Ref<LevelSetAsset> second = Set("second", 2, 4);
  EXPECT_TRUE(first->IsUnlocked()) << "a requirement of 0 is met from the start, even without a track";
  EXPECT_FALSE(second->IsUnlocked());

  // The track is not handed to the sets, so IsUnlocked has to find it and read the definition's
  // list of sets.
  Ref<TrackManager> track = GameObject::Create("Track")->AddComponent<TrackManager>();
  track->Definition = engine::ScriptableObject::CreateInstance<LevelDefinition>();
  track->Definition->LevelSets = {first, second};
  Record("level_first_0", 5, true, true);
  EXPECT_FALSE(second->IsUnlocked()) << "3 stars of 4";
  // Completion alone adds one star, 3 + 1 = 4, which exactly meets the requirement.
  Record("level_second_1", -1, true, false);
  EXPECT_EQ(track->Definition->TotalStars(), 4);
  EXPECT_TRUE(second->IsUnlocked()) << "its own set's stars count too";
}

}  // namespace
