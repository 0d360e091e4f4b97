// Ten seconds of an authored guard's patrol: it walks to each waypoint one cell per second, and there
// performs the waypoint's turns in order, each followed by its wait and one more path step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/time.h"
#include "scenario_scene.h"

using namespace engine;

namespace {

// The journal stamps a move with the time of the frame that reports it, so move times are compared
// within this many seconds.
constexpr float kTolerance = 0.03f;

struct Checkpoint {
  float at;  // seconds since the guard started
  int x, z;
  int facing;
  const char* why;
};

class ScenarioGuardPatrolTest : public ScenarioScene {};

TEST_F(ScenarioGuardPatrolTest, TenSecondsVisitTheWaypointsInOrderWithTheirTurnsAndWaits) {
  // The guard and both waypoints have to exist before Lay, which puts what was placed since the
  // last chunk under the new one.
  auto guard = GuardAt(0, 2, Facing::Forward,
                       {Waypoint("A", 0, 4, {Facing::Right}, 1.0f), Waypoint("B", 2, 4, {Facing::Back, Facing::Left}, 0.5f)});
  Lay(std::vector<std::string>(10, "........."));
  // The corner (-4, 0) lies off the route and outside the two cells ahead of the guard at each
  // stop.
  PlacePlayer(-4, 0);
  Step();
  const float start = Time::time();

  // Times must ascend, as the clock only runs forward. A is reached at 2 s and its turn comes at 3
  // s; 1 s of wait, one path step and the first step toward B give the move at 6 s.
  const std::vector<Checkpoint> checkpoints = {
      {0.5f, 0, 2, Facing::Forward, "at its post until the first path step"},
      {1.5f, 0, 3, Facing::Forward, "one cell a second"},
      {2.5f, 0, 4, Facing::Forward, "on A"},
      {2.9f, 0, 4, Facing::Forward, "A's route is used up at the next path step"},
      {3.5f, 0, 4, Facing::Right, "A's turn"},
      {5.9f, 0, 4, Facing::Right, "A's 1 s wait, then one path step"},
      {6.5f, 1, 4, Facing::Right, "on toward B"},
      {7.5f, 2, 4, Facing::Right, "on B"},
      {8.5f, 2, 4, Facing::Back, "B's first turn"},
      {9.4f, 2, 4, Facing::Back, "B's 0.5 s wait, then one path step"},
      {9.9f, 2, 4, Facing::Left, "B's second turn"},
  };
  for (const Checkpoint& c : checkpoints) {
    RunUntil([&] { return Time::time() - start >= c.at; }, 11.0f);
    EXPECT_TRUE(ExactlyEquals(guard->UpdateCell(), Vector3(static_cast<float>(c.x), 0, static_cast<float>(c.z))))
        << "at " << c.at << " s (" << c.why << "): " << guard->UpdateCell();
    EXPECT_EQ(guard->FacingCode(), c.facing) << "at " << c.at << " s (" << c.why << ")";
  }
  // No fifth move is due by now: B's second turn comes at 9.5 s, and its wait and path step last
  // until 11 s.
  RunUntil([&] { return Time::time() - start >= 10.0f; }, 1.0f);

  const std::vector<Vector3> cells = {{0, 0, 3}, {0, 0, 4}, {1, 0, 4}, {2, 0, 4}};
  // Fatal on a mismatch, because the loop below indexes both journal lists by the expected count.
  ASSERT_EQ(CellsOf("Guard").size(), cells.size()) << "A, then B, one cell at a time";
  const std::vector<float> times = TimesOf("Guard");
  const std::vector<float> expected = {1.0f, 2.0f, 6.0f, 7.0f};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_TRUE(ExactlyEquals(CellsOf("Guard")[i], cells[i])) << i;
    EXPECT_NEAR(times[i] - start, expected[i], kTolerance) << "move " << i;
  }
}

}  // namespace
