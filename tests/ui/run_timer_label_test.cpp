/*
 * Runs the timer label beside a game session and a track, checking that in level mode it shows the
 * session's running time and keeps it when the run stops, while the endless mode hides the label's
 * object.
 */
#include "ui/time/run_timer_label.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "run/session/game_session.h"
#include "world/track/track_manager.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

class RunTimerLabelTest : public GameFixture {
 protected:
  Ref<GameSession> session;
  Ref<RunTimerLabel> timer;

  void Build(bool levelMode) {
    // The track only answers which mode it is in; it builds nothing here.
    auto track = GameObject::Create("Track")->AddComponent<TrackManager>();
    track->IsLevelMode = levelMode;
    track->set_enabled(false);
    session = GameObject::Create("Session")->AddComponent<GameSession>();
    auto label = GameObject::Create("Timer");
    label->AddComponent<Text>();
    timer = label->AddComponent<RunTimerLabel>();
    Step();
  }
};

TEST_F(RunTimerLabelTest, AChosenLevelShowsTheRunningTimeOfTheRun) {
  Build(true);
  RunFor(0.5f);
  session->Stats()->Start();
  // 65.5 s reads 1:05 and a half; counting the 0.5 s before the start would give 1:06. The digits
  // after the point are left out of the check, as they depend on the frames.
  RunFor(65.5f);
  EXPECT_TRUE(timer->gameObject()->activeSelf());
  const std::string shown = timer->label->text;
  EXPECT_EQ(shown.substr(0, 5), "1:05.") << shown;
  session->Stats()->Stop();
  RunFor(2.0f);
  EXPECT_EQ(timer->label->text.substr(0, 5), "1:05.") << "a stopped run keeps its time";
}

TEST_F(RunTimerLabelTest, TheEndlessTrackHidesIt) {
  Build(false);
  EXPECT_FALSE(timer->gameObject()->activeSelf());
}

}  // namespace
