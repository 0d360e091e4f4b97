/*
 * Builds level lists, set lists, star counters and count badges in code, feeds them results and
 * reads back their texts, active flags and the current screen. Set registers a level set in the
 * track's definition, Record saves a result on a level, and MakeList and MakeSetRow assemble the
 * views over them. The views show what they read when Refresh or Build runs, so a result recorded
 * later needs another call. Clicks go straight to OnClick, and their effects are read from the
 * navigator, the sound log and the chosen level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/constants/game_constants.h"
#include "core/progress/player_progress.h"
#include "engine/scene/scriptable_object.h"
#include "engine/tween/tween.h"
#include "hud_scene.h"
#include "ui/lists/item_count_badge.h"
#include "ui/lists/level_list_view.h"
#include "ui/lists/level_row.h"
#include "ui/lists/set_list_view.h"
#include "ui/lists/set_row.h"
#include "ui/lists/star_counter.h"
#include "world/levels/level_definition.h"

using namespace engine;

namespace {

class LevelListsTest : public HudScene {
 protected:
  Ref<LevelDefinition> definition;
  Ref<LevelListView> list;

  // The base set-up runs first because it supplies the track. A new definition then replaces the
  // track's own, so star totals over all sets count just the sets a test adds through Set.
  void SetUp() override {
    HudScene::SetUp();
    definition = ScriptableObject::CreateInstance<LevelDefinition>();
    track->Definition = definition;
  }
  Ref<LevelSetAsset> Set(const std::string& setId, int levels, int requiredStars) {
    Ref<LevelSetAsset> set = ScriptableObject::CreateInstance<LevelSetAsset>();
    set->setId = setId;
    set->displayName = "The " + setId;
    set->requiredStars = requiredStars;
    for (int i = 0; i < levels; ++i) {
      Ref<LevelDescriptor> level = GameObject::Create(setId + std::to_string(i))->AddComponent<LevelDescriptor>();
      // Rows compare the best time with this target: 20 s and 10 s earn the under-time badge, 40 s
      // does not.
      level->targetTime = 30.0f;
      set->levels.Add(level);
    }
    // Ids are assigned once the loop has added all the levels, and before the set is handed to a
    // test that saves results on them.
    set->AssignLevelIds();
    definition->LevelSets.Add(set);
    return set;
  }
  static void Record(const Ref<LevelDescriptor>& level, float bestTime, bool completed, bool noFail) {
    LevelResult result;
    result.bestTime = bestTime;
    result.completed = completed;
    result.noFail = noFail;
    level->SaveResult(result);
  }
  static Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static Ref<Text> TextUnder(const Ref<GameObject>& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<Text>();
  }
  // The label sits on the counter's own object, which is also the object the wiggle tween moves.
  static Ref<StarCounter> Counter() {
    auto counter = GameObject::Create("Stars")->AddComponent<StarCounter>();
    counter->label = counter->gameObject()->AddComponent<Text>();
    return counter;
  }
  // A level list over `slots` rows.
  void MakeList(int slots) {
    auto root = GameObject::Create("Levels");
    auto carousel = Child(root, "Carousel")->AddComponent<ItemCarousel>();
    for (int i = 0; i < slots; ++i) {
      auto rowObject = Child(root, "Row" + std::to_string(i));
      auto row = rowObject->AddComponent<LevelRow>();
      row->numberText = TextUnder(rowObject, "Number");
      row->bestTimeText = TextUnder(rowObject, "Best");
      row->completedBadge = Child(rowObject, "Completed");
      row->underTimeBadge = Child(rowObject, "UnderTime");
      row->noFailBadge = Child(rowObject, "NoFail");
      carousel->slots.Add(row);
    }
    // The view is added with no level set, and its carousel and counter are assigned afterwards. A
    // test has to set levelSet and call Refresh before it reads the rows.
    list = root->AddComponent<LevelListView>();
    list->carousel = carousel;
    list->starCounter = Counter();
  }
  // The carousel stores its slots under a more general type, hence the cast. The index counts from
  // 0 and must stay below the slot count given to MakeList.
  Ref<LevelRow> Row(int i) { return list->carousel->slots[i].As<LevelRow>(); }
  // The order is completed, under time, no fail, the same as in the badge lists that the tests
  // compare with.
  std::vector<bool> Badges(int i) {
    auto row = Row(i);
    return {row->completedBadge->activeSelf(), row->underTimeBadge->activeSelf(), row->noFailBadge->activeSelf()};
  }
  // The name, star and count texts hang under the unlocked group and the missing-stars text under
  // the locked one, so switching the two groups swaps all the texts together.
  Ref<SetRow> MakeSetRow(const Ref<LevelSetAsset>& set) {
    auto go = GameObject::Create("SetRow " + set->setId);
    auto row = go->AddComponent<SetRow>();
    row->levelSet = set;
    row->unlockedGroup = Child(go, "Unlocked");
    row->lockedGroup = Child(go, "Locked");
    row->nameText = TextUnder(row->unlockedGroup, "Name");
    row->starsText = TextUnder(row->unlockedGroup, "Stars");
    row->levelCountText = TextUnder(row->unlockedGroup, "Count");
    row->missingStarsText = TextUnder(row->lockedGroup, "Missing");
    return row;
  }
};

TEST_F(LevelListsTest, RecordedResultsGiveEachRowItsBadgesAndTheSetItsStars) {
  struct Case {
    float bestTime;
    bool completed;
    bool noFail;
    std::vector<bool> badges;  // completed, under time, no fail
    std::string shownTime;
  };
  // Each lit badge is worth one star. A best time of -1 stands for no time: although it is below
  // the 30 s target it must not light the under-time badge, which the last case checks on a
  // completed level.
  const std::vector<Case> cases = {
      {40.0f, true, false, {true, false, false}, "0:40.00"},
      {20.0f, true, false, {true, true, false}, "0:20.00"},
      {10.0f, true, true, {true, true, true}, "0:10.00"},
      {-1.0f, false, false, {false, false, false}, LevelRow::NoTimeText},
      {-1.0f, true, false, {true, false, false}, LevelRow::NoTimeText},  // completed without a time
  };
  Ref<LevelSetAsset> set = Set("meadow", static_cast<int>(cases.size()), 0);
  for (std::size_t i = 0; i < cases.size(); ++i)
    Record(set->levels[static_cast<int>(i)], cases[i].bestTime, cases[i].completed, cases[i].noFail);
  // Six rows for five levels leave row 5 without a level, so hiding of spare rows is covered too.
  MakeList(6);
  list->levelSet = set;
  list->Refresh();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Badges(static_cast<int>(i)), cases[i].badges) << "row " << i;
    EXPECT_EQ(Row(static_cast<int>(i))->bestTimeText->text, cases[i].shownTime) << "row " << i;
    EXPECT_EQ(Row(static_cast<int>(i))->numberText->text, std::to_string(i + 1));
  }
  EXPECT_EQ(list->starCounter->label->text, "7" + StarCounter::Separator + "15") << "1 + 2 + 3 + 0 + 1";
  EXPECT_FALSE(Row(5)->gameObject()->activeSelf()) << "the spare row is hidden";

  // The level just played shows its new result at the next refresh.
  Record(set->levels[3], 12.0f, true, true);
  // Level 3 goes from no badges to three, which lifts the sum from 7 to 10, while the maximum
  // stays at 5 x 3 = 15.
  list->Refresh();
  EXPECT_EQ(Badges(3), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(list->starCounter->label->text, "10" + StarCounter::Separator + "15");
}

TEST_F(LevelListsTest, AListWithTooFewRowsListsTheLevelsThatFitAndSaysSo) {
  Ref<LevelSetAsset> set = Set("keep", 4, 0);
  MakeList(2);
  list->levelSet = set;
  list->Refresh();
  // The rows are filled from the front: row 1 holds level 1, and levels 2 and 3 get no row.
  EXPECT_TRUE(Row(1)->level == set->levels[1]);
  EXPECT_TRUE(log().Contains("LevelListView: 2 rows for the 4 levels", LogLevel::Error));
  // The counter covers the whole set and not just the listed rows: 4 levels x 3 stars = 12, where
  // two rows would give 6.
  EXPECT_EQ(list->starCounter->label->text, "0" + StarCounter::Separator + "12");
}

TEST_F(LevelListsTest, ALockedSetSaysTheStarsItNeedsAndWigglesTheCounterOnAClick) {
  Ref<LevelSetAsset> open = Set("meadow", 5, 0);
  for (int i = 0; i < 5; ++i) Record(open->levels[i], i < 4 ? 10.0f : 20.0f, true, i < 4);  // 4 x 3 + 2 = 14
  // This set asks for 20 stars while the open one has earned 14, so it stays locked with 20 - 14 =
  // 6 missing.
  Ref<LevelSetAsset> locked = Set("keep", 3, 20);
  auto views = GameObject::Create("SetList");
  auto setList = views->AddComponent<SetListView>();
  setList->starCounter = Counter();
  setList->rows = {MakeSetRow(open), MakeSetRow(locked)};
  setList->Build();
  const Ref<SetRow> shut = setList->rows[1];
  EXPECT_TRUE(shut->lockedGroup->activeSelf());
  EXPECT_FALSE(shut->unlockedGroup->activeSelf());
  EXPECT_EQ(shut->missingStarsText->text, "6");
  EXPECT_EQ(setList->rows[0]->starsText->text, "14" + StarCounter::Separator + "15");
  EXPECT_EQ(setList->rows[0]->levelCountText->text, "5" + SetRow::LevelCountSuffix);
  // The shared counter sums both sets, locked levels included: (5 + 3) x 3 = 24. The row of the
  // open set above counts its own 5 x 3 = 15.
  EXPECT_EQ(setList->starCounter->label->text, "14" + StarCounter::Separator + "24");

  // The level list has to exist before the locked row is clicked. Otherwise its empty levelSet
  // would only show that there was nothing to fill.
  MakeList(3);
  shut->OnClick();
  EXPECT_EQ(OneShots("Audio/interface"), 1);
  EXPECT_TRUE(tween::IsTweening(setList->starCounter->gameObject())) << "the counter wiggles";
  // The tween's number is kept to tell a running wiggle from a restarted one. No frame passes
  // between the clicks, so the first wiggle is still going when the second click arrives.
  const int wiggle = setList->starCounter->wiggleTween;
  shut->OnClick();
  EXPECT_EQ(OneShots("Audio/interface"), 2) << "the second click only sounds";
  EXPECT_EQ(setList->starCounter->wiggleTween, wiggle);
  EXPECT_TRUE(list->levelSet == nullptr) << "a locked set is never listed";
  EXPECT_NE(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::Levels));

  // The same click on an unlocked row fills the level list and moves to its screen, so the checks
  // above fail for the lock and not for a broken click.
  setList->rows[0]->OnClick();
  EXPECT_TRUE(list->levelSet == open);
  EXPECT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::Levels));
}

TEST_F(LevelListsTest, AnEmptySetListShowsNoStarsAndStillSaves) {
  auto setList = GameObject::Create("SetList")->AddComponent<SetListView>();
  setList->starCounter = Counter();
  // With no rows both sums are 0, and the progress file must still be there once Build returns.
  setList->Build();
  EXPECT_EQ(setList->starCounter->label->text, "0" + StarCounter::Separator + "0");
  EXPECT_TRUE(std::filesystem::exists(PlayerProgress::FilePath()));
}

TEST_F(LevelListsTest, AClickOnALevelRowChoosesItBehindTheLoadingCurtain) {
  Ref<LevelSetAsset> set = Set("meadow", 2, 0);
  MakeList(2);
  list->levelSet = set;
  list->Refresh();
  // The click stores the level in shared state for the next scene to read and raises the loading
  // screen. The test runs no further frames, so both effects must come from OnClick itself.
  Row(1)->OnClick();
  EXPECT_TRUE(GameConstants::chosenLevel == set->levels[1]);
  EXPECT_EQ(ScreenNavigator::Instance()->current, static_cast<int>(ScreenId::Loading));
}

TEST_F(LevelListsTest, ACountBadgeFollowsItsCounterAndLeavesWithItsObject) {
  PlayerProgress::Instance();  // loaded before the badges listen
  // The one name serves as the counter to follow and as the suffix of the objects. Each badge gets
  // objects of its own, so one badge's change cannot be mistaken for another's.
  auto MakeBadge = [&](const std::string& name) {
    return Widget<ItemCountBadge>("Badge " + name, [&](ItemCountBadge& b) {
      b.counterName = name;
      b.badgeObject = GameObject::Create("Shown " + name);
      b.countText = GameObject::Create("Count " + name)->AddComponent<Text>();
      b.nonZeroObject = GameObject::Create("NonZero " + name);
    });
  };
  auto absent = MakeBadge("no_such_counter");
  Step();
  EXPECT_TRUE(absent->badgeObject->activeSelf()) << "authored look until the first change";
  // This badge gets a frame to start listening before it is destroyed. Without that frame the test
  // would not show that a listener is removed.
  auto gone = MakeBadge("keys");
  Step();
  Object::Destroy(gone->gameObject());
  Step();
  LevelResult done;
  done.completed = true;
  // Recording a result changes the progress and notifies the badges within the call, as no frame
  // runs before the checks. The unknown counter then counts as nothing: badge hidden, text empty,
  // non-zero mark off.
  PlayerProgress::Instance()->RecordLevelResult("level_meadow_0", done);
  EXPECT_FALSE(absent->badgeObject->activeSelf());
  EXPECT_EQ(absent->countText->text, "");
  EXPECT_FALSE(absent->nonZeroObject->activeSelf());
  EXPECT_FALSE(log().Contains("Exception", LogLevel::Exception)) << "the destroyed badge was not called";
}

}  // namespace
