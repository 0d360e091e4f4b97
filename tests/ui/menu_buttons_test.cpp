/*
 * Clicks menu buttons by calling OnClick directly and checks what follows: the navigator's current
 * screen, the loaded scene, the reports sent. Where a scene matters, a test calls Enter first,
 * after setting `extra` if the scene needs a session. Clicks that change scene show the loading
 * screen at once and load only when its slide is over, so those tests run frames past kSlide
 * before looking. `builds` counts how often a scene was made, which tells a reload from no load at
 * all. The price label and the blinking prompt have no click and are stepped through frames
 * instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/constants/game_constants.h"
#include "core/progress/player_progress.h"
#include "core/session/run_analytics.h"
#include "engine/clr/exceptions.h"
#include "engine/loop/engine.h"
#include "engine/persist/file_io.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"
#include "engine/services/share_sheet.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "../support/snapshot_rig.h"
#include "entities/player/player_character.h"
#include "menu_scene.h"
#include "run/session/game_session.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "services/snapshot/screenshot_sharer.h"
#include "ui/lists/level_list_view.h"
#include "ui/lists/level_row.h"
#include "ui/menu/back_if_current_button.h"
#include "ui/menu/blinking_prompt.h"
#include "ui/menu/draw_price_label.h"
#include "ui/menu/home_button.h"
#include "ui/menu/leaderboard_button.h"
#include "ui/menu/level_list_button.h"
#include "ui/menu/menu_analytics.h"
#include "ui/menu/next_level_button.h"
#include "ui/menu/pause_button.h"
#include "ui/menu/progress_reload_button.h"
#include "ui/menu/quit_button.h"
#include "ui/menu/restart_button.h"
#include "ui/menu/share_score_button.h"
#include "world/levels/level_set_asset.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

// Button adds the component to an active object, so a field a test sets on the result, such as
// `screen`, is set after the component was added. That suits fields read only at the click.
class MenuButtonsTest : public MenuSceneFixture {
 protected:
  template <class T>
  static Ref<T> Button(const std::string& name = "Button") {
    return GameObject::Create(name)->AddComponent<T>();
  }
};

TEST_F(MenuButtonsTest, HomeInTheMenuSceneOnlyGoesBackOneScreen) {
  Enter(SceneNames::Menu);
  ShowNow(ScreenId::Costumes);
  Button<HomeButton>()->OnClick();
  RunFor(kSlide + 0.05f);
  EXPECT_EQ(Navigator()->current, 0);
  // Leaves time for a load that should not happen. The scene name alone would not reveal a reload
  // of the menu, so the build count must also still be 1, from Enter.
  RunFor(0.5f);
  EXPECT_EQ(Scene(), SceneNames::Menu);
  EXPECT_EQ(builds[SceneNames::Menu], 1) << "nothing was loaded";
}

TEST_F(MenuButtonsTest, HomeElsewhereLoadsTheMenuOnceTheCurtainIsIn) {
  Enter(SceneNames::Game);
  Button<HomeButton>()->OnClick();
  EXPECT_EQ(Navigator()->current, static_cast<int>(ScreenId::Loading));
  // The two runs bracket the end of the slide: 0.05 s before it the game scene must still be
  // there, 0.05 s after it the load is due, and one more frame lets it take effect.
  RunFor(kSlide - 0.05f);
  EXPECT_EQ(Scene(), SceneNames::Game) << "the load waits for the curtain";
  RunFor(0.1f);
  Step();
  EXPECT_EQ(Scene(), SceneNames::Menu);
  EXPECT_EQ(Navigator()->history.Items(), std::vector<int>{static_cast<int>(ScreenId::Loading)})
      << "the menu starts with the curtain up and slides it away";
}

TEST_F(MenuButtonsTest, RestartCancelsEveryTweenWithoutItsCompletionAndReloadsTheScene) {
  Enter(SceneNames::Game);
  auto mover = GameObject::Create("Mover");
  bool completed = false;
  // The tween would finish after 0.1 s, well within the time the test runs, so one that survived
  // the click would set `completed`.
  tween::Move(mover, Vector3(10, 0, 0), 0.1f).SetOnComplete([&] { completed = true; });
  Button<RestartButton>()->OnClick();
  RunFor(kSlide + 0.1f);
  Step();
  EXPECT_FALSE(completed);
  EXPECT_EQ(Scene(), SceneNames::Game);
  // The scene has the same name before and after, so only the second build proves that it was
  // reloaded.
  EXPECT_EQ(builds[SceneNames::Game], 2);
}

TEST_F(MenuButtonsTest, BackIfCurrentActsOnlyOnItsOwnScreen) {
  Enter(SceneNames::Game);
  auto button = Button<BackIfCurrentButton>();
  button->screen = static_cast<int>(ScreenId::Pause);
  // The pause screen is opened over the run HUD, so going back from it leads to the same screen
  // the first click had to leave alone. The second half therefore proves that the button does act
  // once its own screen is current.
  ShowNow(ScreenId::RunHud);
  button->OnClick();
  RunFor(kSlide + 0.05f);
  EXPECT_EQ(Navigator()->current, static_cast<int>(ScreenId::RunHud)) << "screen 10 is not current";
  ShowNow(ScreenId::Pause);
  button->OnClick();
  RunFor(kSlide + 0.05f);
  EXPECT_EQ(Navigator()->current, static_cast<int>(ScreenId::RunHud));
}

TEST_F(MenuButtonsTest, PauseShowsThePauseScreenAndQuitStopsTheEngine) {
  // The session must be part of the scene: the pause button fails with a reference error without
  // one, as the next test shows.
  extra = [] { GameObject::Create("Session")->AddComponent<GameSession>(); };
  Enter(SceneNames::Game);
  Button<PauseButton>()->OnClick();
  EXPECT_EQ(Navigator()->current, static_cast<int>(ScreenId::Pause));
  Button<QuitButton>()->OnClick();
  // Quitting takes two steps: the click only files the request, and the engine stops in the next
  // frame.
  EXPECT_TRUE(engine().quitRequested());
  Step();
  EXPECT_TRUE(engine().stopped());
}

TEST_F(MenuButtonsTest, AClickWithoutItsSessionFailsWithTheEnginesReferenceError) {
  // A null reference, or a missing one when an earlier engine's session is gone.
  ExpectException("ReferenceException");
  auto pause = Button<PauseButton>();
  EXPECT_FALSE(GuardedCall([&] { pause->OnClick(); }));
  EXPECT_TRUE(log().Contains("ReferenceException", LogLevel::Exception));
}

TEST_F(MenuButtonsTest, ProgressReloadReadsTheSavedProgressAgain) {
  PlayerProgress::Instance()->AddCoins(40);
  auto before = PlayerProgress::Instance();
  // Setting the field directly bypasses saving, whereas AddCoins had saved 40. Memory and file now
  // disagree, and the value after the click tells which one was used.
  before->coins = 3;  // not saved
  Button<ProgressReloadButton>()->OnClick();
  EXPECT_TRUE(PlayerProgress::Instance() == before) << "read into the same progress, which holders keep";
  EXPECT_EQ(before->Coins(), 40) << "read back from the file";
}

TEST_F(MenuButtonsTest, ThePriceLabelLightsUpOnlyAboveThePrice) {
  auto label = GameObject::Create("Price")->AddComponent<Text>();
  label->color = Color(1, 0, 0, 1);
  label->gameObject()->AddComponent<DrawPriceLabel>();
  // Exactly the price is the edge case: 500 is not more than 500, so the label keeps its red. One
  // more coin makes 501 and turns it white.
  PlayerProgress::Instance()->AddCoins(GameConstants::prizeDrawPrice);
  Step();
  Step();
  EXPECT_EQ(label->color, Color(1, 0, 0, 1)) << "500 coins do not pay more than the price";
  PlayerProgress::Instance()->AddCoins(1);
  Step();
  EXPECT_EQ(label->color, Color::white());
  // Spends all 501 coins, so the balance is far below the price when the label is checked again.
  PlayerProgress::Instance()->SpendCoins(501, "test");
  Step();
  EXPECT_EQ(label->color, Color::white()) << "nothing turns it back";
}

TEST_F(MenuButtonsTest, APromptBlinksEveryHalfSecondFromTheFirstFrame) {
  auto prompt = GameObject::Create("Prompt");
  // The highlight has to exist under this name before the component is added, since BlinkingPrompt
  // finds it while being added: the check on `highlight` comes before any frame.
  auto highlight = GameObject::Create(BlinkingPrompt::HighlightChildName);
  highlight->transform()->SetParent(prompt->transform(), false);
  highlight->SetActive(false);
  auto blink = prompt->AddComponent<BlinkingPrompt>();
  EXPECT_TRUE(blink->highlight == highlight);
  auto scale = [&] { return prompt->transform()->localScale().x; };

  Step();  // Start, then the first Update blinks at once
  const float first = blink->lastBlink;
  EXPECT_NEAR(first, kFrame, 1e-6f);
  EXPECT_TRUE(tween::IsTweening(prompt));
  // Samples one blink at two points. After 0.2 s the prompt is held at 0.75 with the highlight on;
  // after 0.3 s the highlight is off and the scale is on its way back to 1.
  RunFor(0.2f);
  EXPECT_NEAR(scale(), 0.75f, 1e-4f);
  EXPECT_TRUE(highlight->activeSelf()) << "held popped with the highlight shown";
  RunFor(0.1f);
  EXPECT_FALSE(highlight->activeSelf());
  EXPECT_LT(scale(), 1.0f) << "settling back";
  ASSERT_TRUE(RunUntil([&] { return blink->lastBlink > first; }, 1.0f));
  // The interval is checked once a frame, so a blink comes up to one frame after it is due, never
  // before. The small extra term absorbs float rounding.
  EXPECT_GT(blink->lastBlink - first, BlinkingPrompt::BlinkInterval);
  EXPECT_LE(blink->lastBlink - first, BlinkingPrompt::BlinkInterval + kFrame + 1e-5f)
      << "the next blink follows without a pause";
  EXPECT_NEAR(scale(), 1.0f, 0.1f) << "the last blink had settled";
}

// Works on the real "meadow" level set from the content folder, which must be mounted before it
// can be loaded. A failed ASSERT in SetUp keeps googletest from running the test body, so the
// tests need no null checks of their own.
class LevelButtonsTest : public MenuButtonsTest {
 protected:
  Ref<LevelSetAsset> set;

  void SetUp() override {
    MenuButtonsTest::SetUp();
    ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");
    set = Resources::Load<LevelSetAsset>("Levels/Sets/meadow");
    ASSERT_TRUE(set != nullptr);
    // Two levels are the least that allow both a level with a successor and a last one without.
    ASSERT_GE(set->levels.Count(), 2);
    set->AssignLevelIds();
  }
  // A track running `level` of the set; set up before it wakes, as a scene would.
  void Track(const Ref<LevelDescriptor>& level) {
    auto go = GameObject::Create("Track");
    go->SetActive(false);
    auto track = go->AddComponent<TrackManager>();
    track->LevelSet = set;
    track->Level = level;
    go->SetActive(true);
  }
  // The level list of screen 4, with a row for every level of the set.
  Ref<LevelListView> LevelList() {
    auto list = GameObject::Create("LevelList")->AddComponent<LevelListView>();
    list->carousel = GameObject::Create("Carousel")->AddComponent<ItemCarousel>();
    // One row for each level, so that listing the set has a row to fill for every entry.
    for (int i = 0; i < set->levels.Count(); ++i)
      list->carousel->slots.Add(GameObject::Create("Row")->AddComponent<LevelRow>());
    return list;
  }
};

TEST_F(LevelButtonsTest, NextLevelStoresTheNextLevelAndLoadsTheGameBehindTheCurtain) {
  Enter(SceneNames::Game);
  Track(set->levels[0]);
  auto button = Button<NextLevelButton>();
  // The next level is chosen and stored within the click, before any frame runs; only the load
  // waits for the slide. Storing it first matters because the reload replaces the scene the track
  // lives in.
  button->OnClick();
  EXPECT_TRUE(button->nextLevel == set->levels[1]);
  EXPECT_TRUE(GameConstants::chosenLevel == set->levels[1]);
  EXPECT_EQ(Navigator()->current, static_cast<int>(ScreenId::Loading));
  RunFor(kSlide + 0.1f);
  EXPECT_EQ(Scene(), SceneNames::Game);
  EXPECT_EQ(builds[SceneNames::Game], 2);
}

TEST_F(LevelButtonsTest, NextLevelAfterTheLastLevelHidesItselfAndListsTheSet) {
  Enter(SceneNames::Game);
  // The last index has no successor. The button then leaves nextLevel null and opens the level
  // list in place of the loading screen.
  Track(set->levels[set->levels.Count() - 1]);
  auto list = LevelList();
  auto button = Button<NextLevelButton>();
  button->OnClick();
  EXPECT_TRUE(button->nextLevel == nullptr);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_TRUE(list->levelSet == set);
  EXPECT_TRUE(list->carousel->slots[0].As<LevelRow>()->level == set->levels[0]);
  EXPECT_EQ(Navigator()->current, static_cast<int>(ScreenId::Levels));
}

TEST_F(LevelButtonsTest, TheLevelListButtonReportsAndListsTheTracksSet) {
  Enter(SceneNames::Menu);
  Track(set->levels[0]);
  GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
  auto list = LevelList();
  Button<LevelListButton>()->OnClick();
  ASSERT_FALSE(AnalyticsTracker::Instance()->hits.empty()) << "its own hit first, then the screen change's";
  EXPECT_EQ(AnalyticsTracker::Instance()->hits[0].category, RunAnalytics::LevelCategory);
  const auto& sent = Analytics::Sent();
  // The button's event is followed by the one for the screen change, so it is second from the end.
  // The size check also keeps `size() - 2` from wrapping round, as it is unsigned.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2].name, MenuAnalytics::LevelListAction) << "before the screen change it causes";
  EXPECT_TRUE(list->levelSet == set);
  EXPECT_EQ(Navigator()->current, static_cast<int>(ScreenId::Levels));
}

TEST_F(MenuButtonsTest, TheLeaderboardReportsEvenWhenNobodyIsSignedIn) {
  extra = [] { GameObject::Create("Session")->AddComponent<GameSession>(); };
  Enter(SceneNames::Game);
  GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
  Button<LeaderboardButton>()->OnClick();
  // Exactly one hit: the click is reported, and no screen change adds another. The total is 0
  // because no run has been played; for coins and costume only the presence of the key is checked.
  ASSERT_EQ(AnalyticsTracker::Instance()->hits.size(), 1u);
  EXPECT_EQ(AnalyticsTracker::Instance()->hits[0].action, MenuAnalytics::LeaderboardAction);
  const CustomEventRecord sent = Analytics::Sent().back();
  EXPECT_EQ(sent.name, MenuAnalytics::LeaderboardAction);
  EXPECT_EQ(sent.values.At(RunAnalytics::TotalKey).Unbox<int>(), 0);
  EXPECT_TRUE(sent.values.ContainsKey(RunAnalytics::CoinCountKey));
  EXPECT_TRUE(sent.values.ContainsKey(RunAnalytics::CostumeKey));
}

TEST_F(MenuButtonsTest, ShareWithoutASnapshotCameraDoesNothingAtAll) {
  GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
  Button<ShareScoreButton>()->OnClick();
  // The click must give up before reporting, so both the tracker and the analytics list stay
  // empty, not just the share sheet.
  EXPECT_TRUE(AnalyticsTracker::Instance()->hits.empty());
  EXPECT_TRUE(Analytics::Sent().empty());
}

// Before the run summary the button takes this run's picture itself; when that fails, the picture left
// from another run (or a black one) is not shared in its place.
TEST_F(MenuButtonsTest, AShareThatCannotPictureThisRunSharesNothing) {
  extra = [] { GameObject::Create("Session")->AddComponent<GameSession>(); };
  Enter(SceneNames::Game);
  Ref<SnapshotCamera> snapshot = snapshot_rig::Build();
  snapshot->gameObject()->AddComponent<ScreenshotSharer>();
  // States the condition the test rests on: with no player there is no run to picture. The
  // exception leaves OnClick before anything is shared, and no picture file is left behind for a
  // later share to pick up.
  ASSERT_EQ(PlayerCharacter::Current(), nullptr);
  EXPECT_THROW(Button<ShareScoreButton>()->OnClick(), NullReferenceException);
  EXPECT_TRUE(ShareSheet::Shared().empty());
  EXPECT_FALSE(FileExists(ScreenshotSharer::PicturePath()));
}

}  // namespace
