/*
 * Plays whole runs on a GameSession inside a prepared scene and checks what starting, scoring,
 * winning, losing, continuing and pausing leave behind. The tests call the session directly and
 * then look at the screen the navigator shows, the stored preferences and progress, the sounds
 * played and the list of events the scene records. That list holds each event as its id with any
 * parameters in brackets, so one comparison covers both content and order. A score counts only
 * inside a started run, and an ended run ignores further endings until it is resumed.
 */
#include "run/session/game_session.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/snapshot_rig.h"
#include "session_scene.h"
#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/events/event_bus.h"
#include "core/events/typed_events.h"
#include "core/progress/player_progress.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/time.h"
#include "engine/persist/file_io.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/content_library.h"
#include "engine/services/social/local_leaderboard.h"
#include "engine/services/social/social.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/noise/noise_emitter.h"
#include "entities/pickups/goal_pickup.h"
#include "entities/player/player_character.h"
#include "entities/powerups/invisibility_power_up.h"
#include "progression/missions/mission_manager.h"
#include "services/ads/rewarded_ads_manager.h"
#include "services/analytics/analytics.h"
#include "services/social/social_platform_manager.h"
#include "ui/continue/continue_countdown.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/results/level_complete_panel.h"
#include "ui/results/mission_results_sequencer.h"
#include "ui/time/time_scale_controller.h"
#include "world/levels/level_descriptor.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

class GameSessionTest : public SessionScene {
 protected:
  // The answer to the sign-in is awaited for one frame. A failed ASSERT leaves only this helper,
  // not the calling test, which would then go on without a signed-in user.
  void SignIn() {
    Social::localUser().Authenticate({});
    Step();
    ASSERT_TRUE(SocialPlatformManager::IsAuthenticated());
  }
  // Lets a test open the leaderboard file on its own, apart from the game's connection.
  std::string LeaderboardPath() const { return PathCombine(dataPath(), LocalLeaderboard::kFileName); }
};

TEST_F(GameSessionTest, StartRunRestartsTheStatisticsShowsTheHudAndRaisesRunStarted) {
  // A start time counts as set only above 0, so a run started at time 0 would not report itself as
  // running.
  RunFor(1.0f);
  session->StartRun();
  EXPECT_EQ(events, (Events{"0"}));
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));
  EXPECT_TRUE(session->stats->IsRunning());
  session->AddScore(7);
  EventBus::Instance()->Raise(GameEventId::EnemyEncounter);

  RunFor(0.5f);
  const float restartedAt = Time::time();
  // No ending comes between the two starts, so StartRun itself must clear the 7 points and the
  // encounter counted before.
  session->StartRun();  // the next start gate
  EXPECT_EQ(session->stats->startTime, restartedAt);
  EXPECT_EQ(session->Score(), 0);
  EXPECT_EQ(session->stats->encounters, 0);
  // If each start added another listener, this one raise would count as 2.
  EventBus::Instance()->Raise(GameEventId::EnemyEncounter);
  EXPECT_EQ(session->stats->encounters, 1) << "one listener however many runs start";
}

TEST_F(GameSessionTest, ScoreCountsOnlyWhileRunningButIsAlwaysAnnounced) {
  std::vector<int> kept;
  EventBus::Instance()->AddListener(GameEventId::ScoreAdded, GameEventCallback::Of(EventOwner(), [&](GameEvent& e) {
    kept.push_back(e.GetParam<int>(EventKeys::Kept));
  }));
  // No run has started, so the event carries the amount 5 with a total still at 0, and a warning
  // is logged.
  session->AddScore(5);
  EXPECT_EQ(events, (Events{"24(5,0)"}));
  EXPECT_TRUE(log().Contains("dropped", LogLevel::Warning));
  events.clear();
  RunWithTotal(0);
  session->AddScore(5);
  session->AddScore(3);
  // Each entry shows the amount and then the total after it: 5 makes 5, and 3 makes 8.
  EXPECT_EQ(events, (Events{"24(5,5)", "24(3,8)"}));
  EXPECT_EQ(session->Score(), 8);
  EXPECT_EQ(kept, (std::vector<int>{0, 5, 3})) << "the part of each score the total took";
}

TEST_F(GameSessionTest, CoinsWithTheEffectPlayItAtThePlayerAndNudgeTheCounter) {
  session->AddCoins(4);
  // The amount comes first and the new balance second. Without the second argument the coins are
  // paid silently.
  EXPECT_EQ(events, (Events{"25(4,4)"}));
  EXPECT_EQ(session->coinEffect->playCount(), 0);
  session->AddCoins(6, true);
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 10);
  EXPECT_TRUE(ExactlyEquals(session->coinEffect->transform()->position(), Vector3(9, 15, 45)));
  EXPECT_EQ(session->coinEffect->playCount(), 1);
  EXPECT_EQ(OneShots("Audio/coin"), 1);
  EXPECT_TRUE(tween::IsTweening(effects->counterTweenId));
}

TEST_F(GameSessionTest, TheGoalCompletesTheLevelRecordsItsResultAndShowsScreenFive) {
  auto level = ChosenLevel("set1_level2", 2);
  // A slower earlier time gives the panel a best to show and the 12.5 s of this run something to
  // beat.
  level->SaveResult(LevelResult{"set1_level2", 20.0f, false, true});
  RunFor(1.0f);
  session->StartRun();
  RunFor(12.5f);
  events.clear();
  auto goal = GameObject::Create("Goal")->AddComponent<GoalPickup>();
  goal->Collect();

  EXPECT_EQ(events, (Events{"4", "20"})) << "RunHalted, then the goal's GoalReached";
  EXPECT_TRUE(session->isOver);
  EXPECT_FALSE(player->enabled());
  EXPECT_TRUE(session->stats->IsStopped());
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::LevelComplete));
  ASSERT_EQ(levelPanel->level, level);
  // The duration is added up from frames, so it may miss 12.5 by a fraction of one.
  EXPECT_NEAR(levelPanel->result.bestTime, 12.5f, 0.02f);
  EXPECT_TRUE(levelPanel->result.completed);
  EXPECT_TRUE(levelPanel->result.noFail) << "no guard was met";
  EXPECT_EQ(levelPanel->bestTimeText->text, "BEST 0:20.00") << "the panel sees the best before this run is recorded";
  Ptr<LevelResult> stored = PlayerProgress::Instance()->GetLevelResult("set1_level2");
  EXPECT_NEAR(stored->bestTime, 12.5f, 0.02f);
  EXPECT_TRUE(stored->noFail);
  const auto sent = Analytics::Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().name, "LevelComplete");

  events.clear();
  // Both endings look at isOver first, so neither raises an event nor changes a result after the
  // goal.
  session->LevelComplete();
  session->GameOver();
  EXPECT_TRUE(events.empty()) << "an ended run ends once";
}

TEST_F(GameSessionTest, ALevelWithAnEncounterIsNotNoFailAndOneCompletedBeforeItsRunStartedHasNoTime) {
  auto level = ChosenLevel("set1_level1", 1);
  RunFor(1.0f);
  session->LevelComplete();  // the goal reached with no run started
  // -1 means no time. A 0 would be faster than any real run and could not be beaten later.
  EXPECT_EQ(levelPanel->result.bestTime, -1.0f);
  EXPECT_EQ(PlayerProgress::Instance()->GetLevelResult("set1_level1")->bestTime, -1.0f) << "never a best time of 0";
  EXPECT_TRUE(PlayerProgress::Instance()->GetLevelResult("set1_level1")->completed);

  // A later session in the same level: a guard met on the way.
  Object::DestroyImmediate(session->gameObject());
  // The old session had to be gone first, because a second one beside it destroys itself.
  session = GameObject::Create("Session2")->AddComponent<GameSession>();
  Step();
  // Completing the level switched the player off, and the new session does not start with a fresh
  // one.
  player->set_enabled(true);
  session->StartRun();
  EnemyEncounterEvent encounter(0, CellCode::Open, CellCode::Open, false, false);
  EventBus::Instance()->Dispatch(encounter);
  RunFor(3.0f);
  session->LevelComplete();
  EXPECT_FALSE(levelPanel->result.noFail);
  // The stored -1 must give way to 3 s although it is the smaller number, so a missing time cannot
  // be treated as the best.
  EXPECT_NEAR(PlayerProgress::Instance()->GetLevelResult("set1_level1")->bestTime, 3.0f, 0.02f);
}

// One game over: the state before it and whether a continue is expected. The name becomes part of
// the test's name, so it has to be made of letters, digits or underscores.
struct ContinueCase {
  const char* name;
  int total;
  int best;  // -1: none stored
  bool adReady;
  bool levelMode;
  bool continued;
  bool offered;
};

class ContinueEligibilityTest : public GameSessionTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueEligibilityTest, GameOverOffersTheContinueOnlyWhenEligible) {
  const ContinueCase& c = GetParam();
  // For -1 the key is left unset, so the session meets a player without a best rather than a
  // stored negative one.
  if (c.best >= 0) PlayerPrefs::SetInt(PreferenceKey::BestScore, c.best);
  // Decides whether a rewarded ad counts as ready, without which the continue is not offered.
  ads->alwaysAllowB = c.adReady;
  track->IsLevelMode = c.levelMode;
  session->hasContinued = c.continued;
  RunWithTotal(c.total);
  session->GameOver();
  EXPECT_EQ(events, (Events{"4"}));
  EXPECT_TRUE(session->isOver);
  // The missions are saved as soon as the run halts, whether or not an offer follows, while the
  // run's own numbers wait until the loss is final.
  EXPECT_EQ(missionSaves, 1);
  if (c.offered) {
    EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::Continue));
    EXPECT_TRUE(countdown->running);
    EXPECT_EQ(countdown->count, ContinueCountdown::kSeconds);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::GamesPlayed, 0), 0) << "nothing stored while the offer stands";
    EXPECT_TRUE(player->enabled());
  } else {
    EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunResults));
    EXPECT_FALSE(countdown->running);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::GamesPlayed, 0), 1);
  }
  // ContinueEligible does not know about level mode, so that condition is joined here to match the
  // session's own decision.
  EXPECT_EQ(GameSession::ContinueEligible(c.continued, c.total, c.best, c.adReady) && !c.levelMode, c.offered);
}

// A total above 249 qualifies whatever the best is. Below that it must be more than half the best,
// with the half cut to a whole number: 200 beats 300 / 2 = 150 but not 600 / 2 = 300, and 2 does
// not beat 5 / 2 = 2. With no best stored, 1 is enough and 0 is not. The last three rows score 500
// and are refused for another reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueEligibilityTest,
    ::testing::Values(ContinueCase{"FirstPointWithNoBest", 1, -1, true, false, false, true},
                      ContinueCase{"NothingScored", 0, -1, true, false, false, false},
                      ContinueCase{"TwoHundredFiftyBeatsAnyBest", 250, 100000, true, false, false, true},
                      ContinueCase{"TwoFortyNineUnderAHighBest", 249, 600, true, false, false, false},
                      ContinueCase{"NotHalfOfSixHundred", 200, 600, true, false, false, false},
                      ContinueCase{"OverTwoFortyNineAtHalfTheBest", 300, 600, true, false, false, true},
                      ContinueCase{"OverHalfOfThreeHundred", 200, 300, true, false, false, true},
                      ContinueCase{"HalfTruncated", 2, 5, true, false, false, false},
                      ContinueCase{"NoAdReady", 500, -1, false, false, false, false},
                      ContinueCase{"ChosenLevel", 500, -1, true, true, false, false},
                      ContinueCase{"AlreadyContinued", 500, -1, true, false, true, false}),
    [](const ::testing::TestParamInfo<ContinueCase>& info) { return info.param.name; });

TEST_F(GameSessionTest, GameOverEndsTheSlowHoldBeforeAnythingElse) {
  RunWithTotal(10);
  int powerUp = 0;
  // The holder is known by its address, so any variable can play the part. It is not released in
  // this test, which leaves ending the hold to GameOver.
  timeScale->Hold(&powerUp);
  // Long enough for the blend down to a quarter of normal speed to finish.
  RunFor(0.6f);
  ASSERT_EQ(Time::timeScale(), 0.25f);
  bool heard = false;
  // The order can be seen only from inside the handler. The heard flag matters because the checks
  // in it would be skipped without notice if RunHalted were not raised.
  EventBus::Instance()->AddListener(GameEventId::RunHalted, GameEventCallback::Of(EventOwner(), [&](GameEvent&) {
    heard = true;
    EXPECT_FALSE(timeScale->isPaused) << "the hold is over before RunHalted";
    EXPECT_EQ(timeScale->targetScale, 1.0f);
  }));
  session->GameOver();
  EXPECT_TRUE(heard);
  // The limit is taken in real time, as game time itself passes more slowly until the blend is
  // over.
  const float end = Time::realtimeSinceStartup() + timeScale->blendTime;
  RunUntil([&] { return Time::realtimeSinceStartup() >= end; }, 1.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "back to normal speed within the blend, though the power-up never let go";
}

TEST_F(GameSessionTest, AFinalGameOverStoresTheRunAndShowsTheResults) {
  // The best equals the total this run will reach, and the best total of 900 stands for an earlier
  // one not yet reported.
  PlayerPrefs::SetInt(PreferenceKey::BestScore, 600);
  PlayerPrefs::SetInt(PreferenceKey::GamesPlayed, 4);
  PlayerPrefs::SetInt(PreferenceKey::BestTotal, 900);
  SignIn();
  auto snapshot = snapshot_rig::Build();
  RunWithTotal(600);
  // The argument makes the loss final, so the total of 600, which would otherwise be high enough
  // for an offer, goes straight to the results.
  session->GameOver(true);

  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::GamesPlayed, 0), 5);
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::BestScore, -1), 600) << "a total equal to the best is no new best";
  EXPECT_EQ(session->bestText->text, "BEST 600");
  EXPECT_EQ(OneShots("Audio/nobest"), 1);
  EXPECT_TRUE(session->resultObject->activeSelf());
  EXPECT_FALSE(session->newBestObject->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::HasFinishedGame, 0), 1);
  EXPECT_FALSE(player->enabled());
  EXPECT_TRUE(session->stats->IsStopped());
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunResults));
  EXPECT_FALSE(countdown->running) << "a final game over offers no continue";

  // The leaderboard gets the larger of the unreported best total and this run's; its answer comes a frame later.
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::BestTotal, 0), 900);
  Step();
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::BestTotal, -1), 0) << "accepted, so nothing is left unreported";
  const auto best = LocalLeaderboard(LeaderboardPath()).Best(GameConstants::leaderboardId, Social::kShownScores);
  ASSERT_EQ(best.size(), 1u) << "in the file, as the next process reads it";
  // The larger of 900 and 600 is sent, so the total of this run does not appear on its own.
  EXPECT_EQ(best[0].value, 900);

  // When the results screen has slid in, the mission walk runs over the three cards and ends in the summary.
  SettleScreens();
  // Waits for the closing sound with a limit instead of a fixed time, since the length of the walk
  // depends on its cards.
  ASSERT_TRUE(RunUntil([&] { return OneShots("Audio/summary") == 1; }, 10.0f)) << "the walk never reached the summary";
  EXPECT_EQ(snapshot->valueText->text, "600") << "the picture carries the run total";
  // The icon stays at 1.25 only briefly, so the wait looks for that moment instead of checking at
  // one set time. It must be back at normal size 0.15 s later.
  EXPECT_TRUE(RunUntil([&] { return ExactlyEquals(session->summaryIcon->transform()->localScale(), Vector3(1.25f, 1.25f, 1.25f)); }, 0.2f))
      << "the summary icon pops";
  RunFor(0.15f);
  EXPECT_TRUE(ExactlyEquals(session->summaryIcon->transform()->localScale(), Vector3::one()));
}

TEST_F(GameSessionTest, ANewBestIsStoredAndReportedAsTheRunTotal) {
  PlayerPrefs::SetInt(PreferenceKey::BestScore, 600);
  PlayerPrefs::SetInt(PreferenceKey::BestTotal, 300);
  // One point above the stored best, the smallest total that counts as new.
  RunWithTotal(601);
  session->GameOver(true);
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::BestScore, -1), 601);
  EXPECT_TRUE(session->newBestObject->activeSelf());
  EXPECT_FALSE(session->resultObject->activeSelf());
  EXPECT_EQ(OneShots("Audio/nobest"), 0);
  // 601 replaces the older 300 and stays stored, because only an accepted report sets the value
  // back to 0.
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::BestTotal, 0), 601);
  RunFor(0.1f);
  EXPECT_FALSE(std::filesystem::exists(LeaderboardPath())) << "nobody is signed in, so nothing is reported";
}

TEST_F(GameSessionTest, AReportTheLeaderboardCannotStoreLeavesTheBestForNextTime) {
  PlayerPrefs::SetInt(PreferenceKey::BestTotal, 300);
  SignIn();
  // Another writer holds the leaderboard file for the whole report.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(LeaderboardPath().c_str(), &other), SQLITE_OK);
  // An exclusive SQLite transaction keeps other connections from writing, so the report fails
  // while this one is open.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  RunWithTotal(200);
  session->GameOver(true);
  // The failed answer comes in this frame, so the lock must still be held here. It is released
  // afterwards so that the file can be read below.
  Step();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The larger of 300 and 200 was to be sent. It stays stored, so a later game over can report it.
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::BestTotal, 0), 300) << "kept as the unreported best";
  EXPECT_TRUE(log().Contains("sent again next time"));
  EXPECT_TRUE(LocalLeaderboard(LeaderboardPath()).Best(GameConstants::leaderboardId, 10).empty());
}

TEST_F(GameSessionTest, TheFirstRunGameOverShowsItsEndScreenAndStoresNothing) {
  GameConstants::inTutorial = true;
  // Destroyed at once, so the manager is already gone when GameOver looks for it.
  Object::DestroyImmediate(missions->gameObject());
  RunWithTotal(400);
  session->GameOver();
  EXPECT_TRUE(log().Contains("no MissionManager")) << "missions are saved only when present";
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::FirstRunEnd));
  // HasKey tells a missing value from a stored one that happens to equal the default, so even a
  // stored 0 would be noticed.
  EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKey::GamesPlayed));
  EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKey::BestScore));
  EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKey::HasFinishedGame));
  EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKey::BestTotal));
  EXPECT_TRUE(player->enabled());
  // Gives the slide time to end before the popup's position is compared exactly.
  RunFor(0.25f);
  EXPECT_EQ(effects->popupObject->transform()->localPosition().x, GameplayEffects::kPopupOffscreenX)
      << "the popup slides out";
}

TEST_F(GameSessionTest, TheOneContinueResumesTheRunWithItsTotalAndStartTime) {
  // A content folder with the continue's burst, so its noise can be heard.
  const std::string root = dataPath() + "/content";
  std::filesystem::create_directories(root + "/Resources/Effects");
  std::ofstream(root + "/Resources/" + GameSession::ContinueEffectPath + ".prefab.json")
      << R"({ "format": "prefab/1", "root": { "id": "burst", "name": "Burst",
             "components": [ { "type": "ParticleSystem", "id": "fx" },
               { "type": "NoiseEmitter", "fields": { "range": 3,
                 "burst": { "component": "fx" }, "visual": { "object": "look" } } } ],
             "children": [ { "id": "look", "name": "Look" } ] } })";
  // Mounted before Continue, which loads the effect by its path from this folder.
  ContentLibrary::Mount(root, TypeRegistry::Global());

  ads->alwaysAllowB = true;
  RunWithTotal(300);
  const float startedAt = session->stats->startTime;
  // Time passes before the loss, so a start time set anew by Continue would differ from the one
  // kept in startedAt.
  RunFor(2.0f);
  session->GameOver();
  ASSERT_EQ(navigator->current, static_cast<int>(ScreenId::Continue));
  // Lets the screen change finish, so that going back from the continue screen is accepted.
  SettleScreens();
  events.clear();

  session->Continue();
  EXPECT_EQ(events, (Events{"5"}));
  EXPECT_FALSE(session->isOver);
  EXPECT_TRUE(session->hasContinued);
  EXPECT_TRUE(player->enabled());
  EXPECT_TRUE(session->stats->IsRunning());
  // The run goes on from its first start, so its duration still includes the part before the loss.
  EXPECT_EQ(session->stats->startTime, startedAt);
  EXPECT_EQ(session->Score(), 300);
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud)) << "back from the continue screen";
  auto invisibility = Object::FindObjectOfType<InvisibilityPowerUp>();
  ASSERT_FALSE(invisibility == nullptr);
  EXPECT_EQ(invisibility->amount, 12);
  EXPECT_EQ(player->cloakStealth, 2) << "the invisibility cloaks the player";
  EXPECT_EQ(OneShots("Audio/continue"), 1);
  EXPECT_EQ(effects->popupText->text, "SECOND CHANCE");

  auto burst = Object::FindObjectOfType<NoiseEmitter>();
  ASSERT_FALSE(burst == nullptr);
  EXPECT_TRUE(ExactlyEquals(burst->transform()->position(), player->transform()->position())) << "at the player";
  std::vector<Vector3> noises;
  std::vector<int> ranges;
  // Added after Continue and still in time, since the burst makes its noise in a later frame. The
  // handler writes to local vectors, so no noise may follow once they are gone.
  NoiseEmitter::AddNoiseHandler(EventOwner(), [&noises, &ranges](int x, int y, int z, int range) {
    noises.push_back(Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    ranges.push_back(range);
  });
  RunFor(0.3f);
  ASSERT_EQ(noises.size(), 1u) << "the burst knocks out the guards around it";
  EXPECT_TRUE(ExactlyEquals(noises[0], burst->UpdateCell())) << noises[0];
  EXPECT_EQ(noises[0].x, 1.0f);
  EXPECT_EQ(noises[0].z, 5.0f);
  // The prefab gives a range of 3 but the noise carries 20, so the burst's range is set after it
  // is loaded.
  EXPECT_EQ(ranges, std::vector<int>{20});

  session->AddScore(10);
  EXPECT_EQ(session->Score(), 310) << "the run counts again";
  // The run is going again and its one continue is spent, so this call only logs an error and
  // gives no second cloak.
  session->Continue();
  EXPECT_TRUE(log().Contains("already continued", LogLevel::Error));
  EXPECT_EQ(player->cloakStealth, 2) << "the invisibility cloaks the player";

  // The next loss is final: no second offer.
  session->GameOver();
  // 310 points with an ad ready would earn an offer; only hasContinued stands against it.
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunResults));
}

TEST_F(GameSessionTest, PauseAndResumeGoThroughTheNavigatorAndResumeOnlyOnAnAcceptedBack) {
  RunWithTotal(0);
  // The navigator must be done with the previous change before it takes the next one, here and
  // again before the resume.
  SettleScreens();
  session->QuitRun();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::Pause));
  SettleScreens();
  session->ResumeRun();
  session->ResumeRun();  // a double tap on resume
  // The 4 comes from pausing and the 5 from the first resume. The second resume finds the way back
  // already taken, so it is refused and raises nothing.
  EXPECT_EQ(events, (Events{"4", "5"}));
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));
  EXPECT_FALSE(session->isOver);
  EXPECT_TRUE(session->stats->IsRunning());
}

TEST_F(GameSessionTest, ASecondSessionDestroysItselfAndASessionLeavesNoListenersBehind) {
  auto second = GameObject::Create("Second")->AddComponent<GameSession>();
  Step();
  // The variable still refers to the object but compares equal to null once that is destroyed.
  EXPECT_TRUE(second == nullptr);
  EXPECT_TRUE(GameSession::Instance() == session);

  auto bus = EventBus::Instance();
  // The missions drawn at the manager's start listen too.
  const int encounters = bus->ListenerCount(GameEventId::EnemyEncounter);
  const int pickups = bus->ListenerCount(GameEventId::PickupCollected);
  session->StartRun();
  EXPECT_EQ(bus->ListenerCount(GameEventId::EnemyEncounter), encounters + 1);
  // Destroy takes effect with the frame and not at the call, hence the step before the counts are
  // compared.
  Object::Destroy(session->gameObject());
  Step();
  // Raised once with the session gone, so a listener left behind would be called here.
  bus->Raise(GameEventId::EnemyEncounter);
  EXPECT_EQ(bus->ListenerCount(GameEventId::EnemyEncounter), encounters);
  EXPECT_EQ(bus->ListenerCount(GameEventId::PickupCollected), pickups);
}

TEST(RunStatisticsTest, DurationFollowsTheRunsState) {
  struct Case {
    float start, end, expected;
  };
  // Duration at a game time of 10.
  for (const Case& c : {Case{-1, -1, 0}, Case{4, -1, 6}, Case{4, 7, 3}, Case{0, 7, 0}, Case{4, 0, 0}}) {
    RunStatistics s;
    s.startTime = c.start;
    s.endTime = c.end;
    // A time counts as set only above 0, and -1 marks an open end. So 4 with -1 is running and 4
    // with 7 is stopped after 3 s, while 0 with 7 and 4 with 0 are neither and last 0 s.
    const bool running = c.start > 0 && c.end < 0;
    const bool stopped = c.start > 0 && c.end > 0;
    EXPECT_EQ(s.IsRunning(), running) << c.start << ".." << c.end;
    EXPECT_EQ(s.IsStopped(), stopped) << c.start << ".." << c.end;
    if (!running) {
      EXPECT_EQ(s.Duration(), c.expected) << c.start << ".." << c.end;
    }
  }
}

TEST_F(GameSessionTest, AStopBeforeTheStartIsLoggedAndTaken) {
  auto stats = MakePlain<RunStatistics>();
  RunFor(1.0f);
  // The clock stands near 1 s, so a start at 5 lies in the future. Stop logs the error but still
  // takes the current time as the end, which leaves the run closed instead of open.
  stats->startTime = 5.0f;
  stats->Stop();
  EXPECT_TRUE(log().Contains("before it started", LogLevel::Error));
  EXPECT_EQ(stats->endTime, Time::time());
}

}  // namespace
