// The pause key during a guard's wait at a waypoint: the run halts, nothing moves until the pause key
// resumes it, and the guard then walks on in one walk chain, one cell a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/time.h"
#include "engine/math/mathf.h"
#include "scenario_scene.h"

using namespace engine;

namespace {

constexpr float kTolerance = 0.03f;

class ScenarioPauseTest : public ScenarioScene {};

TEST_F(ScenarioPauseTest, NothingMovesWhilePausedAndTheResumedGuardWalksOneChain) {
  // On A the guard turns right and waits 3 s, from about 2 s after its start.
  GuardAt(2, 2, Facing::Forward, {Waypoint("A", 2, 3, {Facing::Right}, 3.0f), Waypoint("B", 2, 7)});
  Lay(std::vector<std::string>(10, "........."));
  PlacePlayer(-2, 1);
  Step();
  session->StartRun();
  Record({GameEventId::RunHalted, GameEventId::RunResumed});
  ASSERT_TRUE(RunUntil([&] { return journal.size() == 1; }, 2.0f)) << "onto A";
  RunFor(1.5f);  // performing A's command

  Press(KeyCode::Escape);
  RunFor(0.5f);
  ASSERT_EQ(events, std::vector<int>{4});
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::Pause));
  Press(KeyCode::UpArrow);
  RunFor(4.0f);  // past the end of the wait
  EXPECT_EQ(journal.size(), 1u) << "no guard moves while paused";
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(-2, 0, 1))) << "nor does the player";

  Press(KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }, 1.0f));
  EXPECT_EQ(events, (std::vector<int>{4, 5}));
  const float resumed = Time::time();
  ASSERT_TRUE(RunUntil([&] { return journal.size() == 5; }, 8.0f)) << "on to B";
  RunFor(2.0f);  // B is done, twice (the turnaround), before the walk back starts

  const std::vector<Vector3> cells = {{2, 0, 3}, {2, 0, 4}, {2, 0, 5}, {2, 0, 6}, {2, 0, 7}};
  ASSERT_EQ(journal.size(), cells.size()) << "no cell twice, no second walk";
  for (std::size_t i = 0; i < cells.size(); ++i)
    EXPECT_TRUE(ExactlyEquals(journal[i].cell, cells[i])) << i << ": " << journal[i].cell;
  EXPECT_GE(journal[1].at - resumed, 1.0f - kTolerance) << "the resumed route starts on A's cell";
  for (std::size_t i = 2; i < journal.size(); ++i)
    EXPECT_NEAR(journal[i].at - journal[i - 1].at, 1.0f, kTolerance) << "one path step a second, move " << i;
}

}  // namespace
