// The continue screen's countdown in the run session's scene: its five seconds, the video that continues
// the run, and every way a video can go wrong bringing the screen to its final game over.
#include "ui/continue/continue_countdown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/constants/preference_key.h"
#include "engine/persist/player_prefs.h"
#include "engine/services/advertisement.h"
#include "engine/services/scripted_ad_provider.h"
#include "session_scene.h"

using namespace engine;

namespace {

// Puts a scripted video provider and a visible count into the session scene, so that tests decide
// when a video is ready and how it ends.
class ContinueCountdownTest : public SessionScene {
 protected:
  // Not owned: SetUp hands the provider to Advertisement, and the tests steer it through this
  // pointer.
  ScriptedAdProvider* videos = nullptr;

  void SetUp() override {
    SessionScene::SetUp();
    auto provider = std::make_unique<ScriptedAdProvider>();
    // Has to be taken before the move below, which leaves the unique_ptr empty.
    videos = provider.get();
    Advertisement::SetProvider(std::move(provider));
    countdown->label = GameObject::Create("Count")->AddComponent<Text>();
    countdown->labelObject = countdown->label->gameObject();
    countdown->tickClip = Clip("Audio/tick");
    countdown->lastTicksClip = Clip("Audio/last");
  }

  // A run caught with 300 points and a video ready: the continue screen and its count.
  void CaughtWithVideoReady(std::optional<ShowResult> outcome = ShowResult::Finished) {
    videos->ready = true;
    // Without a value the video stays on screen until a test calls Close with its result.
    videos->outcome = outcome;
    RunWithTotal(300);
    session->GameOver();
    // An ASSERT in a helper leaves only the helper, so a test still runs on after a failure here.
    ASSERT_EQ(navigator->current, static_cast<int>(ScreenId::Continue));
    ASSERT_TRUE(countdown->running);
  }
  // Exactly one counted game, so a game over that was counted twice makes this false as well.
  bool Final() const { return PlayerPrefs::GetInt(PreferenceKey::GamesPlayed, 0) == 1; }
  // The saved values and the session's flags have to hold at once, before the screens settle; only
  // the change to the results screen is given time. The 300 is the total from
  // CaughtWithVideoReady, and -1 marks a best score that was never saved.
  void ExpectFinalGameOver() {
    EXPECT_TRUE(Final());
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::BestScore, -1), 300);
    EXPECT_FALSE(session->hasContinued);
    EXPECT_TRUE(session->isOver);
    SettleScreens();
    EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunResults));
  }
};

TEST_F(ContinueCountdownTest, WithoutAPressTheLabelCountsFiveToZeroAndTheGameOverIsFinalAtSixSeconds) {
  CaughtWithVideoReady();
  // Read a little after each whole second: the label changes at the end of its tick's pop.
  RunFor(0.2f);
  std::vector<std::string> shown{countdown->label->text};
  std::vector<int> tickClips, lastClips;
  // The reads fall at 1.2, 2.2 and so on up to 5.2 s after the game over.
  for (int second = 1; second <= 5; ++second) {
    RunFor(1.0f);
    shown.push_back(countdown->label->text);
    // OneShots gives the running total, not the plays of the last second, so a steady 1 means that
    // the clip was not played again.
    tickClips.push_back(OneShots("Audio/tick"));
    lastClips.push_back(OneShots("Audio/last"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(tickClips, (std::vector<int>{1, 1, 1, 1, 1})) << "only the 4 ticks with the tick clip";
  EXPECT_EQ(lastClips, (std::vector<int>{0, 1, 2, 3, 4})) << "3 and below with the last ticks' clip";
  EXPECT_FALSE(Final()) << "0 stays shown for a second";
  // This brings the clock to 5.9 s, and the next wait to 6.1 s, one on each side of the sixth
  // second.
  RunFor(0.7f);
  EXPECT_FALSE(Final()) << "5.9 s after the game over";
  RunFor(0.2f);
  ExpectFinalGameOver();
}

// The mode is the text ScriptedAdProvider::FromMode turns into a ready flag and an outcome.
struct VideoCase {
  const char* name;
  const char* mode;
  bool alwaysAllow;
};

class ContinueVideoMissedTest : public ContinueCountdownTest, public ::testing::WithParamInterface<VideoCase> {};

// The video is asked for with the label on 3; whatever became of it, the count goes on from 3, so the
// final game over comes a second per remaining count later instead of never.
TEST_P(ContinueVideoMissedTest, TheCountGoesOnFromWhereItStoppedToTheFinalGameOver) {
  const VideoCase& c = GetParam();
  CaughtWithVideoReady();
  const auto mode = ScriptedAdProvider::FromMode(c.mode);
  // Changed only after the helper has opened the continue screen with a video ready, so each case
  // starts from the same running count.
  videos->ready = mode->ready;
  videos->outcome = mode->outcome;
  // In the "none" case this lets the press through with no video ready; otherwise such a press
  // ends the run at once, as the next test shows.
  ads->alwaysAllowB = c.alwaysAllow;
  RunFor(2.5f);
  ASSERT_EQ(countdown->count, 3);
  countdown->WatchAd();
  EXPECT_FALSE(Final());
  // This is 6.1 s after the game over, when an undisturbed count would have ended. Resumed from 3,
  // it still has 3, 2, 1 and 0 to show, about 4 s, so the end has to come between 3.6 and 4.6 s
  // after the press.
  RunFor(3.6f);
  EXPECT_FALSE(Final()) << "4 more ticks to go after the video";
  EXPECT_GE(countdown->count, 0);
  ASSERT_TRUE(RunUntil([&] { return Final(); }, 1.0f)) << "the screen never ended";
  ExpectFinalGameOver();
}

INSTANTIATE_TEST_SUITE_P(Cases, ContinueVideoMissedTest,
                         ::testing::Values(VideoCase{"Skipped", "skip", false}, VideoCase{"Failed", "fail", false},
                                           VideoCase{"NoneStartedThoughAllowed", "none", true}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

TEST_F(ContinueCountdownTest, APressWithNoVideoReadyEndsTheRunAtOnce) {
  CaughtWithVideoReady();
  // Taken away only once the continue screen is up, so the press itself is what finds no video.
  videos->ready = false;
  // The count is still far from its end here, so the game over that follows can only come from the
  // press.
  RunFor(1.5f);
  countdown->WatchAd();
  ExpectFinalGameOver();
}

TEST_F(ContinueCountdownTest, AWatchedVideoContinuesTheRunWhereItWasCaughtOnce) {
  CaughtWithVideoReady(std::nullopt);
  const Vector3 caughtAt = player->transform()->position();
  SettleScreens();
  // Two presses and a decline arrive with no frame between them; the later two have to be ignored,
  // and the single entry in shown below confirms that no second video was started.
  countdown->WatchAd();
  countdown->WatchAd();
  countdown->Decline();
  EXPECT_TRUE(session->isOver) << "a second press and a decline wait for the video showing";
  RunFor(2.0f);
  EXPECT_TRUE(session->isOver);
  ASSERT_TRUE(videos->Close(ShowResult::Finished));
  // One frame is enough for the closed video's result to take effect.
  Step();
  EXPECT_FALSE(session->isOver);
  EXPECT_TRUE(session->hasContinued);
  EXPECT_TRUE(ExactlyEquals(player->transform()->position(), caughtAt));
  EXPECT_EQ(videos->shown.size(), 1u);
  // Longer than the whole six-second count, so a countdown still running behind the game would
  // have ended the run by now.
  RunFor(8.0f);
  EXPECT_FALSE(Final()) << "the stopped count never times out behind the run";
  SettleScreens();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));

  // hasContinued is set by now, so this game over skips the continue screen and goes straight to
  // the results.
  session->GameOver();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunResults)) << "one continue only";
}

TEST_F(ContinueCountdownTest, DeclineEndsTheScreenAtOnce) {
  CaughtWithVideoReady();
  RunFor(1.2f);
  countdown->Decline();
  ExpectFinalGameOver();
  // Together with the 1.2 s before the decline this passes the sixth second, where an unstopped
  // count would add a second game.
  RunFor(6.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::GamesPlayed, 0), 1) << "the count does not end it a second time";
}

TEST_F(ContinueCountdownTest, ACountdownGoneBeforeItsVideoEndsNeverContinuesTheRun) {
  CaughtWithVideoReady(std::nullopt);
  countdown->WatchAd();
  // Destroyed while the video is still showing; the frame after it lets the destruction take
  // effect before the video closes.
  Object::Destroy(Ref<Object>(countdown->gameObject()));
  Step();
  // Finished is the result that would continue the run, so the checks below show that it no longer
  // reaches the session.
  ASSERT_TRUE(videos->Close(ShowResult::Finished));
  RunFor(0.5f);
  EXPECT_TRUE(session->isOver);
  EXPECT_FALSE(session->hasContinued);
}

}  // namespace
