// A guard's patrol on the manual clock: the visit order, the commands and their waits, temporary
// waypoints, the alarm, and halting and resuming with one walk at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/loop/time.h"
#include "engine/math/mathf.h"
#include "guard_scene.h"

using namespace engine;

namespace {

// Slack in seconds for timing checks: moves are stamped on whole frames, so a gap can differ
// slightly from its nominal length.
constexpr float kTolerance = 0.03f;

// Shared checks for the patrol tests, which compare three records: the cell moves with their
// times, the names of the waypoints reached, and the times of the walk steps.
class GuardPatrolTest : public GuardScene {
 protected:
  // Every recorded move goes one cell from the cell before it: no jump, no second walk cutting in.
  void ExpectOneCellMoves(Vector3 from) {
    for (const GuardMove& move : guardMoves) {
      // Steps are counted along both axes, so a diagonal move gives 2 and a move onto the same
      // cell gives 0; both fail. Exact comparison works because cells are whole numbers.
      const float reach = Mathf::Abs(move.cell.x - from.x) + Mathf::Abs(move.cell.z - from.z);
      EXPECT_EQ(reach, 1.0f) << "move to " << move.cell << " at " << move.at << " from " << from;
      // Advancing even after a mismatch means one jump is reported once instead of failing every
      // later move as well.
      from = move.cell;
    }
  }
  static std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
    return text;
  }
};

struct OrderCase {
  bool reverseAtEnd;
  const char* order;
};

class GuardPatrolOrderTest : public GuardPatrolTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(GuardPatrolOrderTest, VisitsItsWaypointsInOrder) {
  Track(std::vector<std::string>(10, "........."));
  auto guard = Guard(0, 0, {Waypoint("A", 0, 1), Waypoint("B", 0, 3), Waypoint("C", 0, 5)});
  guard->reverseAtEnd = GetParam().reverseAtEnd;
  // The run stops on the frame of the eighth arrival, so the joined names can be compared with the
  // full expected order.
  ASSERT_TRUE(RunUntil([&] { return guard->arrivals.size() >= 8; }, 40.0f));
  EXPECT_EQ(Join(guard->arrivals), GetParam().order);
  ExpectOneCellMoves(Vector3(0, 0, 0));
  // Only a lower bound, since a gap that spans a waypoint is longer: the used-up route costs a
  // step of its own before the walk goes on.
  for (float gap : MoveGaps()) EXPECT_GE(gap, 1.0f - kTolerance) << "one path step per second";
}

// When turning back, the waypoint at either end is visited twice in a row (C C, then A A) before
// the guard heads the other way.
INSTANTIATE_TEST_SUITE_P(Ends, GuardPatrolOrderTest,
                         ::testing::Values(OrderCase{true, "A B C C B A A B"}, OrderCase{false, "A B C A B C A B"}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                           return info.param.reverseAtEnd ? "TurnsBack" : "StartsOver";
                         });

// Timeline from the landing on A at t: first command at t + 1, its 2 s wait until t + 3, second
// command at t + 4, its wait until t + 6, the route used up at t + 7 and the first move toward B
// at t + 8.
TEST_F(GuardPatrolTest, EachCommandIsFollowedByItsWaitAndOnePathStep) {
  Track(std::vector<std::string>(10, "........."));
  auto guard = Guard(0, 0, {Waypoint("A", 0, 1, {Facing::Right, Facing::Back}, 2.0f), Waypoint("B", 0, 3)});
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 1; }, 2.0f));
  const float t = guardMoves[0].at;  // arrived on A's cell
  EXPECT_TRUE(ExactlyEquals(guardMoves[0].cell, Vector3(0, 0, 1)));

  // One path step later the walk is used up: the first command turns the guard right.
  RunUntil([&] { return Time::time() >= t + 0.9f; }, 2.0f);
  EXPECT_NEAR(Yaw(guard), 0.0f, 0.01f) << "still facing the way it came";
  // The turn begins at t + 1 and is animated; 0.6 s later it has settled on its final angle.
  RunUntil([&] { return Time::time() >= t + 1.6f; }, 2.0f);
  EXPECT_NEAR(Yaw(guard), 90.0f, 0.01f);
  // The 2 s wait, then a route to the same cell used up one step later: the second command at t + 4.
  RunUntil([&] { return Time::time() >= t + 3.9f; }, 3.0f);
  EXPECT_NEAR(Yaw(guard), 90.0f, 0.01f);
  RunUntil([&] { return Time::time() >= t + 4.6f; }, 2.0f);
  EXPECT_NEAR(Yaw(guard), 180.0f, 0.01f);
  EXPECT_EQ(guardMoves.size(), 1u) << "no move while performing commands";

  // A second wait and step, then the walk to B: its first cell move comes one step after that.
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 2; }, 6.0f));
  // The sum is 1 + (2 + 1) + (2 + 1) + 1 = 8: the path end, two waits each with a step, and the
  // first step of the new route.
  EXPECT_NEAR(guardMoves[1].at - t, 8.0f, kTolerance);
  EXPECT_TRUE(ExactlyEquals(guardMoves[1].cell, Vector3(0, 0, 2)));
  // A is recorded once although it has two commands: going through the commands does not count as
  // arriving again.
  EXPECT_EQ(Join(guard->arrivals), "A");
}

TEST_F(GuardPatrolTest, EveryFloorLandingHopsAndSoundsTheGuard) {
  Track(std::vector<std::string>(10, "........."));
  SoundManager::Instance()->guardClip = Clip("Audio/guard");
  auto guard = Guard(0, 0, {Waypoint("A", 0, 2)});
  // The hop moves the model inside the guard, so height is read from the model's local position.
  auto height = [&] { return guard->model->transform()->localPosition().y; };
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 1; }, 2.0f));
  const float t = guardMoves[0].at;
  // RunUntil stops on the first frame at or past the given time. Taking off half a frame picks the
  // frame nearest to t + 0.2 even if rounding puts the clock a hair below it.
  RunUntil([&] { return Time::time() >= t + 0.2f - EngineFixture::kFrame / 2; }, 1.0f);
  EXPECT_NEAR(height(), guard->hopHeight, 0.01f) << "up over 0.4 of the step";
  EXPECT_NEAR(guard->model->transform()->localScale().y, 1.25f, 0.01f);
  RunUntil([&] { return Time::time() >= t + 0.4f - EngineFixture::kFrame / 2; }, 1.0f);
  EXPECT_NEAR(height(), 0.0f, 0.01f) << "and down again";
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::Play, "Audio/guard"), 1) << "the guard's own sound as it lands";
  RunFor(0.2f);
  // The landing squash is over 0.2 s after touchdown, and the guard then reports no current
  // action.
  EXPECT_NEAR(guard->model->transform()->localScale().y, 1.0f, 0.01f) << "after the settle squash";
  EXPECT_EQ(guard->currentAction, 0);
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 2; }, 2.0f));
  // Longer than the 0.4 s hop, so the second landing has sounded, and shorter than a step, so a
  // third hop has not begun.
  RunFor(0.5f);
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::Play, "Audio/guard"), 2) << "on every floor landing";
}

TEST_F(GuardPatrolTest, ATemporaryWaypointIsVisitedFirstAndDroppedOnArrival) {
  Track(std::vector<std::string>(10, "........."));
  auto guard = Guard(0, 0, {Waypoint("A", 0, 4)});
  guard->reverseAtEnd = false;
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 1; }, 2.0f));
  // Sent off while walking from (0, 1) toward A. The temporary waypoint goes in ahead of A, at
  // index 0, so A stays next in line.
  guard->GoToCell(2, 0, 1);
  ASSERT_EQ(guard->waypoints.Count(), 2);
  EXPECT_EQ(guard->waypoints[0]->gameObject()->name(), "TargetWaypoint(Clone)");
  EXPECT_TRUE(guard->waypoints[0]->removeWhenReached);

  ASSERT_TRUE(RunUntil([&] { return guard->arrivals.size() == 2; }, 12.0f));
  EXPECT_EQ(Join(guard->arrivals), "TargetWaypoint(Clone) A") << "then on to the waypoint that was current";
  // Only the temporary waypoint leaves the list on arrival; the regular one stays for the next
  // round.
  ASSERT_EQ(guard->waypoints.Count(), 1);
  EXPECT_EQ(guard->waypoints[0]->gameObject()->name(), "A");
  ExpectOneCellMoves(Vector3(0, 0, 0));
}

// A guard without a route gets two temporary waypoints: the target and a way home. The home one
// holds the old direction as a command, so the guard turns back to it after returning.
TEST_F(GuardPatrolTest, AGuardAtItsPostVisitsACellComesBackAndFacesItsOldWay) {
  Track(std::vector<std::string>(10, "........."));
  auto guard = Guard(0, 2);
  guard->transform()->set_eulerAngles(Vector3(0, 90, 0));
  Step();
  // Truncation goes toward zero: -1.7 becomes -1, where rounding down would give -2.
  guard->GoToCell(Vector3(-1.7f, 0, 4.2f));  // truncated to (-1, 0, 4)
  ASSERT_EQ(guard->waypoints.Count(), 2);
  EXPECT_EQ(guard->waypoints[1]->gameObject()->name(), "HomeWaypoint(Clone)");
  EXPECT_EQ(guard->waypoints[1]->commands, List<int>({Facing::Right}));

  // Both waypoints remove themselves when done, so an empty list means the visit and the way back
  // are complete.
  ASSERT_TRUE(RunUntil([&] { return guard->waypoints.Count() == 0; }, 20.0f));
  EXPECT_EQ(Join(guard->arrivals), "TargetWaypoint(Clone) HomeWaypoint(Clone)");
  EXPECT_TRUE(std::any_of(guardMoves.begin(), guardMoves.end(),
                          [](const GuardMove& m) { return ExactlyEquals(m.cell, Vector3(-1, 0, 4)); }));
  const std::size_t moves = guardMoves.size();
  // Leaves time for the turn to finish and would expose a stray walk as an extra move.
  RunFor(4.0f);
  EXPECT_TRUE(ExactlyEquals(guard->UpdateCell(), Vector3(0, 0, 2))) << "back at the post";
  EXPECT_NEAR(Yaw(guard), 90.0f, 0.01f) << "facing its old way";
  EXPECT_EQ(guardMoves.size(), moves) << "and it stays there";
  ExpectOneCellMoves(Vector3(0, 0, 2));
}

struct HurryCase {
  bool hurried;
  float stepGap;     // between path steps
  float commandGap;  // from the last step onto a waypoint with one command to the next step
};

class GuardHurryTest : public GuardPatrolTest, public ::testing::WithParamInterface<HurryCase> {};

TEST_P(GuardHurryTest, TheAlarmShortensPathStepsAndWaits) {
  const HurryCase& c = GetParam();
  Track(std::vector<std::string>(10, "........."));
  // Raised before the guard exists: the alarm is shared state, so guards created later are hurried
  // too.
  if (c.hurried) EnemyCharacter::HurryAll();
  Guard(0, 0, {Waypoint("A", 0, 3, {Facing::Forward}, 1.0f), Waypoint("B", 0, 5)});
  // Four moves give three gaps. The first two lie between plain steps to (0, 3); the third spans
  // the stop at A, from landing there to the first cell toward B.
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 4; }, 12.0f));
  const std::vector<float> gaps = MoveGaps();
  EXPECT_NEAR(gaps[0], c.stepGap, kTolerance);
  EXPECT_NEAR(gaps[1], c.stepGap, kTolerance);
  // Path end, the command's wait, a step along the used-up route, then the first step toward B.
  EXPECT_NEAR(gaps[2], c.commandGap, kTolerance);
}

// The command gap is four parts of 1 s, three steps and one wait. With the alarm all four shrink,
// 4 * 0.7 = 2.8; an unscaled wait would give 3.1 and fail.
INSTANTIATE_TEST_SUITE_P(Alarm, GuardHurryTest,
                         ::testing::Values(HurryCase{false, 1.0f, 4.0f}, HurryCase{true, 0.7f, 2.8f}),
                         [](const ::testing::TestParamInfo<HurryCase>& info) {
                           return info.param.hurried ? "Hurried" : "Calm";
                         });

// One moment to halt at. On this route the wait on A runs from t + 1 to t + 4, and the walk toward
// B makes its first move at t + 6.
struct HaltCase {
  const char* name;
  float haltAt;  // after the first move (onto A, whose command waits 3 s from 1 s later)
  float haltFor;
};

class GuardHaltTest : public GuardPatrolTest, public ::testing::WithParamInterface<HaltCase> {};

// A halt during a command wait used to leave that wait pending: it restarted the walk during the halt,
// or beside the walk the resume started, so the guard stepped twice per interval.
TEST_P(GuardHaltTest, NothingMovesWhileHaltedAndTheResumeWalksOneChain) {
  const HaltCase& c = GetParam();
  Track(std::vector<std::string>(12, "........."));
  auto guard = Guard(0, 0, {Waypoint("A", 0, 1, {Facing::Right}, 3.0f), Waypoint("B", 0, 6)});
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 1; }, 2.0f));
  const float t = guardMoves[0].at;
  RunUntil([&] { return Time::time() >= t + c.haltAt; }, 10.0f);
  EventBus::Instance()->Raise(GameEventId::RunHalted);
  const std::size_t before = guardMoves.size();
  RunFor(c.haltFor);
  EXPECT_EQ(guardMoves.size(), before) << "no move while halted";

  // Counted after the halt, so the steps compared below all belong to the resumed walk.
  const std::size_t stepsBefore = guard->walkSteps.size();
  EventBus::Instance()->Raise(GameEventId::RunResumed);
  const float resumed = Time::time();
  RunFor(7.0f);
  // More than two new moves are required, which also guarantees that the element read next exists.
  ASSERT_GT(guardMoves.size(), before + 2) << "walking again";
  EXPECT_GE(guardMoves[before].at - resumed, 1.0f - kTolerance) << "the resumed route starts on the own cell";
  // Starts at the second resumed step, because the gap before the first one contains the halt. A
  // second chain of steps would show up here as intervals shorter than 1 s.
  for (std::size_t i = stepsBefore + 1; i < guard->walkSteps.size(); ++i)
    EXPECT_NEAR(guard->walkSteps[i] - guard->walkSteps[i - 1], 1.0f, kTolerance)
        << "a second walk step at " << guard->walkSteps[i];
  for (float gap : MoveGaps()) EXPECT_GE(gap, 1.0f - kTolerance) << "one cell move per interval";
  ExpectOneCellMoves(Vector3(0, 0, 0));
}

// The short halt ends at t + 2.7, before the old wait would have run out at t + 4; the long one
// lasts until t + 6.5, well past it. The last case halts between the moves at t + 6 and t + 7.
INSTANTIATE_TEST_SUITE_P(Moments, GuardHaltTest,
                         ::testing::Values(HaltCase{"ShortHaltDuringAWait", 1.5f, 1.2f},
                                           HaltCase{"LongHaltDuringAWait", 1.5f, 5.0f},
                                           HaltCase{"HaltWhileWalking", 6.5f, 2.0f}),
                         [](const ::testing::TestParamInfo<HaltCase>& info) { return info.param.name; });

// Two guards walking toward each other's post on one line: each reaches the other's post, whatever the
// number of cells between them, never more than one cell per move.
class GuardsHeadOnTest : public GuardPatrolTest, public ::testing::WithParamInterface<int> {};

// With an even distance both guards head for the same middle cell; with an odd one they end up on
// neighbouring cells and have to swap. Distances 1 to 5 cover both.
TEST_P(GuardsHeadOnTest, TwoGuardsMeetingHeadOnPassEachOther) {
  const int apart = GetParam();
  Track(std::vector<std::string>(12, "........."));
  auto north = Guard(0, 0, {Waypoint("N", 0, apart)}, "North");
  auto south = Guard(0, apart, {Waypoint("S", 0, 0)}, "South");
  // The recorded moves do not tell which guard made them, so each guard gets a handler of its own
  // that compares the move's target with that guard's cell.
  for (const Ref<RecordingGuard>& guard : {north, south})
    guard->AddMovedHandler(EventOwner::Of(guard), [guard](Vector3 target, float) {
      const Vector3 from = guard->UpdateCell();
      // Targets are in world units, nine to a cell, hence the division.
      const float reach = Mathf::Abs(target.x / 9 - from.x) + Mathf::Abs(target.z / 9 - from.z);
      EXPECT_LE(reach, 1.0f) << guard->gameObject()->name() << " from " << from << " at " << Time::time();
    });
  ASSERT_TRUE(RunUntil([&] { return !north->arrivals.empty() && !south->arrivals.empty(); }, 20.0f))
      << "north at " << north->UpdateCell() << ", south at " << south->UpdateCell();
  EXPECT_EQ(north->arrivals[0], "N");
  EXPECT_EQ(south->arrivals[0], "S");
  EXPECT_TRUE(ExactlyEquals(north->UpdateCell(), Vector3(0, 0, static_cast<float>(apart))));
  EXPECT_TRUE(ExactlyEquals(south->UpdateCell(), Vector3(0, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(CellsApart, GuardsHeadOnTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Apart" + std::to_string(info.param);
                         });

TEST_F(GuardPatrolTest, TheChunkSwitchingOffStopsItsGuardsAndSwitchingOnResumesThem) {
  Track(std::vector<std::string>(10, "........."));
  auto guard = Guard(0, 0, {Waypoint("A", 0, 6)});
  // The chunk switches the guards in its own actor list, so the guard has to be added there as
  // well.
  chunk->Actors.Add(guard);
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 2; }, 4.0f));
  chunk->OnPlayerMoved(200);  // far behind the player
  RunFor(3.0f);
  EXPECT_EQ(guardMoves.size(), 2u);
  chunk->OnPlayerMoved(0);
  // At one move per second this gives exactly three more moves, 2 + 3 = 5; the extra half second
  // keeps the check away from a step boundary.
  RunFor(3.5f);
  EXPECT_EQ(guardMoves.size(), 5u);
  ExpectOneCellMoves(Vector3(0, 0, 0));
}

// The alarm flag and the defeat handlers are static and would outlive the guards of the old scene,
// so loading a scene has to clear both.
TEST_F(GuardPatrolTest, ASceneLoadedDuringTheAlarmHasCalmGuardsAndNoStaleDefeatHandler) {
  Track(std::vector<std::string>(10, "........."));
  Guard(0, 0, {Waypoint("A", 0, 4)});
  Step();
  EnemyCharacter::HurryAll();
  int staleCalls = 0;
  EnemyCharacter::AddDefeatedHandler(EventOwner(), [&](Ref<EnemyCharacter>) { ++staleCalls; });

  RegisterScene("next", [] {});
  LoadSceneNow("next");
  EXPECT_FALSE(EnemyCharacter::hurryAll);
  EXPECT_EQ(EnemyCharacter::DefeatedHandlerCount(), 0);
  EventBus::Instance()->Raise(GameEventId::RunHalted);  // the old guard's listener is gone with it

  auto guard = GameObject::Create("NewGuard")->AddComponent<EnemyCharacter>();
  Step();
  // A leftover alarm would show here as 0.7.
  EXPECT_EQ(guard->DurationFactor(), 1.0f);
  // A forced defeat notifies the registered defeat handlers, so the zero below shows that the old
  // scene's handler is really gone.
  EXPECT_TRUE(guard->Defeat(true));
  EXPECT_EQ(staleCalls, 0);
}

}  // namespace
