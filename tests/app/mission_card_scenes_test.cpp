// The mission cards of the authored menu and pause screens as the terminal reads them: a card says its
// mission's own progress at every frame, whatever its bar is animating and however long ago it was rebuilt,
// and the points a run never keeps (the first-run level's) count toward no score mission.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "screen_view.h"
#include "app/game_host.h"
#include "app/menu_driver.h"
#include "app/view_builder.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/events/typed_events.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/content_loader.h"
#include "engine/ui/button.h"
#include "progression/missions/mission_kinds.h"
#include "progression/missions/mission_manager.h"
#include "progression/missions/mission_panel.h"
#include "run/session/game_session.h"
#include "ui/navigator/screen_navigator.h"

using namespace engine;

namespace {

constexpr float kSettle = 0.6f;

class MissionCardScenes : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ContentLoader::LoadBuild(BRINDLEFOX_SOURCE_DIR "/content");
    GameConstants::chosenLevel = nullptr;
    GameConstants::inTutorial = false;
    PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, 1);
  }

  // A counting mission of `count` out of `target` in the slot, done when the count reached the target.
  template <class T>
  static Ptr<T> Put(int slot, int count, int target) {
    Ptr<T> mission = Mission::Create<T>();
    mission->SetTarget(target);
    mission->count = count;
    mission->done = count >= target;
    mission->SetReward(MakePlain<Reward>(60));
    mission->SetPeriod(DateTime::Now() - TimeSpan(1, 0, 0), TimeSpan(4, 0, 0));
    Ref<MissionManager> missions = MissionManager::Instance();
    (slot == 1 ? missions->slotMission1 : slot == 2 ? missions->slotMission2 : missions->weeklyMission) = mission;
    return mission;
  }

  // The active screen's card that shows `mission`, and what the terminal says of it; empty without one.
  static std::string CardText(const Ptr<Mission>& mission) {
    const std::vector<Ref<Button>> buttons = app::MenuDriver::ActiveButtons(app::ActiveScreenRoots());
    const std::vector<app::MenuItem> items = screen_view::View().menu;
    for (std::size_t i = 0; i < buttons.size() && i < items.size(); ++i)
      if (Ref<MissionPanel> card = buttons[i]->GetComponent<MissionPanel>(); card != nullptr && card->mission == mission)
        return items[i].label;
    return "";
  }
  static bool Says(const Ptr<Mission>& mission, const std::string& what) {
    return CardText(mission).find(what) != std::string::npos;
  }
  // Enter on the card that shows `mission`.
  static void Claim(const Ptr<Mission>& mission) {
    for (const Ref<Button>& button : app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()))
      if (Ref<MissionPanel> card = button->GetComponent<MissionPanel>(); card != nullptr && card->mission == mission) {
        app::MenuDriver::Click(button);
        return;
      }
    FAIL() << "no card shows " << mission->Description();
  }

  static int Screen() { return ScreenNavigator::Instance()->current; }

  // Runs `seconds` of frames; the first frame after which `right` fails, or -1 when it held after each.
  int FirstWrongFrame(float seconds, const std::function<bool()>& right) {
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      if (!right()) return frame;
    }
    return -1;
  }
};

// A card says 0% only before anything counted and 100% only once the mission can be claimed.
TEST_F(MissionCardScenes, AMenuCardSaysItsMissionsProgressNotWhereItsBarWasLeft) {
  LoadSceneNow("menu");
  RunFor(kSettle);
  struct Case {
    const char* what;
    std::function<Ptr<Mission>()> put;
    const char* says;
    bool claimable;
  };
  const Case cases[] = {
      {"nothing counted", [] { return Put<PickupCountMission>(1, 0, 20); }, ": 0%,", false},
      {"a first step of many", [] { return Put<PickupCountMission>(1, 1, 1000); }, ": 1%,", false},
      {"part way", [] { return Put<PickupCountMission>(1, 7, 20); }, ": 35%,", false},
      {"one short", [] { return Put<PickupCountMission>(1, 999, 1000); }, ": 99%,", false},
      {"done", [] { return Put<RunCountMission>(1, 10, 10); }, ": 100%,", true},
      {"counted past its target after a reload", [] { return Put<TakedownCountMission>(1, 17, 15); }, ": 100%,", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ptr<Mission> mission = c.put();
    // The menu's texts tick once a second; the card then shows this mission.
    ASSERT_TRUE(RunUntil([&] { return !CardText(mission).empty(); }, 1.5f)) << "no card shows " << mission->Description();
    EXPECT_TRUE(Says(mission, c.says)) << CardText(mission);
    EXPECT_EQ(Says(mission, "enter claims"), c.claimable) << CardText(mission);
  }
}

// The menu: a mission done in the last run is claimable on its card from the menu's first frame,
// the claim shows at once, and what the player does on the menu's track shows without a rebuild.
TEST_F(MissionCardScenes, AMenuCardFollowsItsMissionFromTheFirstFrameThroughTheClaim) {
  LoadSceneNow("menu");
  RunFor(kSettle);
  const Ptr<RunCountMission> done = Put<RunCountMission>(1, 10, 10);
  const Ptr<PickupCountMission> pickups = Put<PickupCountMission>(2, 4, 25);
  LoadSceneNow("menu");
  Step();
  EXPECT_EQ(FirstWrongFrame(kSettle, [&] { return Says(done, ": 100%,") && Says(done, "enter claims"); }), -1)
      << CardText(done);
  EXPECT_EQ(FirstWrongFrame(kSettle, [&] { return Says(pickups, ": 16%,"); }), -1) << CardText(pickups);

  Claim(done);
  Step();
  EXPECT_TRUE(Says(done, ": 100%,") && Says(done, "claimed")) << CardText(done);
  EXPECT_FALSE(Says(done, "enter claims")) << CardText(done);

  EventBus::Instance()->Raise(GameEventId::PickupCollected);
  Step();
  EXPECT_TRUE(Says(pickups, ": 20%,")) << "a pickup on the menu's track: " << CardText(pickups);
}

// The pause screen plays its cards' fills, but every card says the mission's figure from the frame the
// screen is up, and a second pause with nothing done in between says the same.
TEST_F(MissionCardScenes, APauseCardSaysTheSameFigureThroughItsFillAndAcrossPauses) {
  std::string error;
  ASSERT_TRUE(app::GameHost::ChooseLevel("meadow_1", error)) << error;
  LoadSceneNow("game");
  RunFor(kSettle);
  Ref<GameSession> session = GameSession::Instance();
  session->StartRun();
  RunFor(kSettle);
  const Ptr<MoveCountMission> moves = Put<MoveCountMission>(1, 79, 100);
  for (int pause = 1; pause <= 2; ++pause) {
    SCOPED_TRACE("pause " + std::to_string(pause));
    session->QuitRun();
    Step();
    ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Pause));
    EXPECT_EQ(FirstWrongFrame(kSettle * 2, [&] { return Says(moves, ": 79%,"); }), -1) << CardText(moves);
    session->ResumeRun();
    RunFor(kSettle);
  }
  PlayerMovedEvent move(CellCode::Open, 0, 0, 1);  // a step in the run
  EventBus::Instance()->Dispatch(move);
  session->QuitRun();
  Step();
  EXPECT_TRUE(Says(moves, ": 80%,")) << CardText(moves);
}

// Points reach a score mission as they reach the run's total: the first-run level keeps none (its HUD says
// SCORE 0), nor does the menu's track before its gate; a run and a level's goal award keep them.
TEST_F(MissionCardScenes, AScoreMissionCountsThePointsTheRunKept) {
  struct Case {
    const char* what;
    bool firstRun;
    const char* level;
    std::function<void(GameSession&)> play;
    int kept;
  };
  const Case cases[] = {
      {"the first-run level", true, nullptr, [](GameSession& s) { for (int i = 0; i < 3; ++i) s.AddScore(12); }, 0},
      {"the menu's track before its gate", false, nullptr, [](GameSession& s) { s.AddScore(12); }, 0},
      {"an endless run", false, nullptr,
       [](GameSession& s) {
         s.StartRun();
         for (int i = 0; i < 3; ++i) s.AddScore(12);
       },
       36},
      {"a level's goal award after it completed", false, "meadow_1",
       [](GameSession& s) {
         s.StartRun();
         s.AddScore(12);
         s.LevelComplete();
         s.AddGoalScore(24);
       },
       36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameConstants::chosenLevel = nullptr;
    if (c.level) {
      std::string error;
      ASSERT_TRUE(app::GameHost::ChooseLevel(c.level, error)) << error;
    }
    if (c.firstRun) PlayerPrefs::DeleteKey(PreferenceKey::FirstRunDone);
    GameConstants::inTutorial = c.firstRun;
    LoadSceneNow(c.firstRun || c.level ? "game" : "menu");
    RunFor(kSettle);
    const Ptr<ScoreSumMission> score = Put<ScoreSumMission>(1, 0, 100);
    Ref<GameSession> session = GameSession::Instance();
    c.play(*session.Get());
    EXPECT_EQ(session->Score(), c.kept) << "the run's total";
    EXPECT_EQ(score->count, c.kept) << "the mission counts what the total kept";
    EXPECT_FLOAT_EQ(score->Progress(), static_cast<float>(c.kept) / 100.0f);
    PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, 1);
  }
}

}  // namespace
