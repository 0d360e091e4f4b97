/*
 * Drives CountdownTimer components frame by frame and checks when the callback fires, what is left
 * in `remaining`, and how real and scaled time differ. The tests set up a timer, start it
 * themselves and then advance the engine with Step, RunFor or RunUntil. Results come back through
 * the fixture's `calls` and `firedAt`, which the callback from Make writes, so a test that loops
 * over several timers resets what it reads.
 */
#include "core/util/countdown_timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/time.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

constexpr int kScaled = CountdownTimer::ScaledMode;
constexpr int kReal = 0;

class CountdownTimerTest : public EngineFixture {
 protected:
  int calls = 0;
  float firedAt = -1;  // real seconds since start-up

  // The callback captures the fixture itself, so the timer must not outlive it. Make only prepares
  // the timer; counting begins when the test calls Start.
  Ref<CountdownTimer> Make(int mode, float seconds) {
    auto timer = GameObject::Create("Timer")->AddComponent<CountdownTimer>();
    timer->Setup(mode, [this] {
      ++calls;
      firedAt = Time::realtimeSinceStartup();
    }, seconds);
    return timer;
  }
};

TEST_F(CountdownTimerTest, RealTimeCountsThroughPauseAndScaledTimeDoesNot) {
  struct Case {
    const char* name;
    int mode;
    bool finishesWhilePaused;
  };
  const std::vector<Case> cases = {{"real time", kReal, true}, {"scaled time", kScaled, false}};
  for (const Case& c : cases) {
    calls = 0;
    firedAt = -1;
    // An earlier case leaves the scale at 0, so it has to be restored before the next timer
    // starts.
    Time::set_timeScale(1);
    const float startedAt = Time::realtimeSinceStartup();
    auto timer = Make(c.mode, 5);
    timer->Start();
    RunFor(2, 0.1f);
    // Two of the five seconds are used up by now. The scaled timer stays at 3 from here on, while
    // the real one needs 3 more seconds, well within the limit of 10 below.
    Time::set_timeScale(0);  // paused
    const bool finished = RunUntil([&] { return calls > 0; }, 10, 0.1f);
    EXPECT_EQ(finished, c.finishesWhilePaused) << c.name;
    if (c.finishesWhilePaused) {
      EXPECT_NEAR(firedAt - startedAt, 5.0f, 0.1f) << c.name;
      EXPECT_FALSE(timer->running) << c.name;
    } else {
      EXPECT_NEAR(timer->remaining, 3.0f, 1e-3f) << c.name;
      EXPECT_TRUE(timer->running) << c.name;
    }
    // The scaled case ends with its timer still running; destroying it keeps it from adding to
    // `calls` later.
    Object::DestroyImmediate(timer->gameObject());
  }
}

TEST_F(CountdownTimerTest, OnlyAStartedTimerFiresAndStopKeepsWhatRemains) {
  constexpr float kDt = 0.125f;  // exact in binary, so the sums below are exact
  auto timer = Make(kScaled, 0.5f);
  RunFor(2, kDt);  // the engine's own start-up message passes by
  EXPECT_EQ(calls, 0) << "a timer nobody started fired";
  EXPECT_FALSE(timer->running);

  timer->Start();
  RunFor(0.25f, kDt);
  timer->Stop();
  RunFor(2, kDt);
  EXPECT_EQ(calls, 0) << "fired after Stop";
  EXPECT_EQ(timer->remaining, 0.25f);

  timer->Start();  // resumes from what remains
  // The remaining 0.25 takes two frames of 0.125: the first leaves 0.125, the second reaches 0 and
  // fires.
  Step(kDt);
  EXPECT_EQ(calls, 0);
  Step(kDt);
  EXPECT_EQ(calls, 1);

  RunFor(2, kDt);
  EXPECT_EQ(calls, 1) << "a finished timer fired again";
  EXPECT_FALSE(timer->running);
}

TEST_F(CountdownTimerTest, StartedBeforeItsFirstFrameStillCountsAfterTheEngineStartsIt) {
  auto timer = Make(kReal, 0.5f);
  timer->Start();
  Step(0.25f);  // the start pass delivers the engine's start-up message in this frame
  EXPECT_TRUE(timer->running);
  EXPECT_NEAR(timer->remaining, 0.25f, 1e-4f);
  Step(0.25f);
  EXPECT_EQ(calls, 1);
}

TEST_F(CountdownTimerTest, ReachingExactlyZeroFinishesInThatFrame) {
  for (int mode : {kScaled, kReal}) {
    calls = 0;
    auto timer = Make(mode, 0.5f);
    timer->Start();
    Step(0.25f);
    EXPECT_EQ(calls, 0) << "mode " << mode;
    Step(0.25f);  // 0.5 - 0.25 - 0.25 is exactly 0
    EXPECT_EQ(calls, 1) << "mode " << mode;
    EXPECT_EQ(timer->remaining, 0.0f) << "mode " << mode;
    Object::DestroyImmediate(timer->gameObject());
  }
}

TEST_F(CountdownTimerTest, AFinishedTimerWithoutCallbackLogsAnError) {
  auto timer = GameObject::Create("Bare")->AddComponent<CountdownTimer>();
  timer->Setup(kScaled, nullptr, 0.1f);
  timer->Start();
  RunFor(0.5f, 0.1f);
  EXPECT_FALSE(timer->running);
  // The missing callback is reported as one logged error rather than an exception, and the timer
  // still stops.
  EXPECT_EQ(log().Count(LogLevel::Error), 1);
  EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

}  // namespace
