// The guard kinds on small tracks: the roaming guard's watching and wander pauses, the path follower's
// warps, the lookout's head and dropped object, and the restricted guard's cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "entities/detection/detection_cell.h"
#include "entities/guards/lookout_enemy.h"
#include "entities/guards/path_follower_enemy.h"
#include "entities/guards/restricted_enemy.h"
#include "entities/guards/roaming_enemy.h"
#include "entities/guards/simple_enemy.h"
#include "guard_scene.h"

using namespace engine;

namespace {

// Counts catches instead of ending a run.
class CountingPlayer : public PlayerCharacter {
  ENGINE_OBJECT(CountingPlayer, PlayerCharacter)

 public:
  int caught = 0;
  void Caught() override { ++caught; }
};

// What a roaming guard shows at the end of each of its path steps.
class WatchedRoamer : public RoamingEnemy {
  ENGINE_OBJECT(WatchedRoamer, RoamingEnemy)

 public:
  struct Sample {
    float at;
    bool zoneShown;
    bool watchSign;
    bool walkSign;
  };
  std::vector<Sample> steps;

  void FollowPath() override {
    RoamingEnemy::FollowPath();
    steps.push_back({Time::time(), detectionZone->enabled() && detectionZone->gameObject()->activeSelf(),
                     watchSign->activeSelf(), walkSign->activeSelf()});
  }
};

class GuardKindsTest : public GuardScene {
 protected:
  Ref<CountingPlayer> watched;

  void SetUp() override {
    GuardScene::SetUp();
    ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");
    // The player is one that counts its catches.
    Object::DestroyImmediate(player->gameObject());
    auto go = GameObject::Create("Player");
    go->transform()->set_position(GridEntity::CellToWorld(4, 0, 0));
    watched = go->AddComponent<CountingPlayer>();
    player = watched;
    PlayerCharacter::SetCurrent(player);
    PlayerCharacter::UpdateCurrentCell(player);
  }

  // A guard of kind T on the cell with a model, a detection zone and the route; its cell moves are
  // recorded in guardMoves. Its Start runs at the next frame.
  template <class T>
  Ref<T> Kind(int x, int z, std::vector<Ref<PatrolWaypoint>> route = {}) {
    auto go = GameObject::Create(std::string(T::StaticType().name));
    go->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
    auto model = GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);
    auto zone = GameObject::Create("Zone");
    zone->transform()->SetParent(go->transform(), false);
    auto guard = go->AddComponent<T>();
    guard->detectionZone = zone->AddComponent<DetectionZone>();
    guard->waypoints = List<Ref<PatrolWaypoint>>(std::move(route));
    track->Actors.Add(guard);
    guard->AddMovedHandler(EventOwner::Of(guard), [this](Vector3 target, float) {
      guardMoves.push_back({Vector3(target.x / 9, 0, target.z / 9), Time::time()});
    });
    return guard;
  }

  template <class T>
  Ref<T> FromPrefab(const char* prefab, int x, int z) {
    Ref<GameObject> source = Resources::Load<GameObject>(prefab);
    EXPECT_NE(source, nullptr) << prefab;
    auto guard = Instantiate(source, GridEntity::CellToWorld(x, 0, z), Quaternion::identity())->GetComponent<T>();
    EXPECT_NE(guard, nullptr) << prefab;
    track->Actors.Add(guard);
    return guard;
  }

  Ref<WatchedRoamer> Roamer(int x, int z, std::vector<Ref<PatrolWaypoint>> route, float wanderDelay) {
    auto roamer = Kind<WatchedRoamer>(x, z, std::move(route));
    roamer->walkSign = GameObject::Create("WalkSign");
    roamer->watchSign = GameObject::Create("WatchSign");
    roamer->minWanderDelay = wanderDelay;
    roamer->maxWanderDelay = wanderDelay;
    return roamer;
  }

  // The cells the recorded moves reached, in order.
  std::string MovedCells() const {
    std::string out;
    for (const GuardMove& m : guardMoves)
      out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(m.cell.x)) + "," +
             std::to_string(static_cast<int>(m.cell.z));
    return out;
  }
};

// --- Roaming -------------------------------------------------------------------------------------------

// Every path step draws 0 to 99, and below 20 it is a pause (other draws, the idle blink's, take entries
// too, so a script of one value steers every step).
struct RoamCase {
  double draw;
  bool pauses;
};

class RoamingStepTest : public GuardKindsTest, public ::testing::WithParamInterface<RoamCase> {};

TEST_P(RoamingStepTest, ARoamingGuardWatchesOnlyWhileItPauses) {
  Track(std::vector<std::string>(10, "........."));
  Random::ScriptForTests(std::vector<double>(400, GetParam().draw));
  auto guard = Roamer(0, 0, {Waypoint("A", 0, 9)}, 100.0f);
  RunFor(5.5f);
  ASSERT_GE(guard->steps.size(), 5u);
  for (const auto& s : guard->steps) {
    EXPECT_EQ(s.zoneShown, GetParam().pauses) << "path step at " << s.at;
    EXPECT_EQ(s.watchSign, GetParam().pauses) << "path step at " << s.at;
    EXPECT_EQ(s.walkSign, !GetParam().pauses) << "path step at " << s.at;
  }
  EXPECT_EQ(guardMoves.size(), GetParam().pauses ? 0u : 5u) << MovedCells();
}

INSTANTIATE_TEST_SUITE_P(Draws, RoamingStepTest,
                         ::testing::Values(RoamCase{19, true}, RoamCase{20, false}, RoamCase{0, true}, RoamCase{99, false}),
                         [](const ::testing::TestParamInfo<RoamCase>& info) {
                           return "Draw" + std::to_string(static_cast<int>(info.param.draw));
                         });

// About one step in five is a pause; a pause delays the route by one interval and never shortens it.
TEST_F(GuardKindsTest, ARoamingGuardsPausesDelayItsRouteWithoutShorteningIt) {
  Track(std::vector<std::string>(22, "........."));
  Random::InitState(77);
  auto guard = Roamer(0, 0, {Waypoint("A", 0, 20)}, 1000.0f);
  ASSERT_TRUE(RunUntil([&] { return !guardMoves.empty() && ExactlyEquals(guardMoves.back().cell, Vector3(0, 0, 20)); },
                       60.0f));
  EXPECT_EQ(MovedCells(), [] {
    std::string cells;
    for (int z = 1; z <= 20; ++z) cells += (z == 1 ? "" : " ") + std::string("0,") + std::to_string(z);
    return cells;
  }());
  int pauses = 0;
  for (const auto& s : guard->steps) pauses += s.zoneShown;
  EXPECT_GT(pauses, 1);
  EXPECT_LT(pauses, 12) << "of " << guard->steps.size() << " steps";
  // From the first cell to the last: 19 walking intervals and one for each pause between them.
  int between = 0;
  for (const auto& s : guard->steps)
    between += s.zoneShown && s.at > guardMoves.front().at && s.at < guardMoves.back().at;
  EXPECT_NEAR(guardMoves.back().at - guardMoves.front().at, static_cast<float>(19 + between), 0.1f);
}

TEST_F(GuardKindsTest, ARoamingGuardWatchesAtItsWaypoint) {
  Track(std::vector<std::string>(10, "........."));
  Random::ScriptForTests(std::vector<double>(40, 99));  // no pauses
  auto guard = Roamer(0, 0, {Waypoint("A", 0, 2, {Facing::Right}, 2.0f), Waypoint("B", 0, 6)}, 100.0f);
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 2; }, 5.0f));
  const float arrived = guardMoves[1].at;
  RunUntil([&] { return Time::time() >= arrived + 1.5f; }, 3.0f);
  EXPECT_TRUE(guard->detectionZone->enabled() && guard->detectionZone->gameObject()->activeSelf())
      << "standing at A performing its command";
  EXPECT_TRUE(guard->watchSign->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 3; }, 5.0f));
  EXPECT_FALSE(guard->detectionZone->gameObject()->activeSelf()) << "walking on to B";
  EXPECT_TRUE(guard->walkSign->activeSelf());
}

TEST_F(GuardKindsTest, ARoamingGuardPausesWhereItStandsBetweenRandomDelays) {
  Track(std::vector<std::string>(12, "........."));
  Random::ScriptForTests(std::vector<double>(200, 99));  // no pauses of the walk itself
  // Between two path steps, with the guard standing on its cell.
  auto guard = Roamer(0, 0, {Waypoint("A", 0, 11)}, 5.75f);
  ASSERT_TRUE(RunUntil([&] { return guard->wandering; }, 7.0f));
  EXPECT_NEAR(Time::time(), 5.75f, 0.05f) << "the first wander comes after its delay";
  const Vector3 stop = guard->UpdateCell();
  const std::size_t movesBefore = guardMoves.size();
  ASSERT_GE(guard->waypoints.Count(), 2);
  Ref<PatrolWaypoint> pause = guard->waypoints[guard->waypointIndex];
  EXPECT_TRUE(ExactlyEquals(pause->UpdateCell(), stop)) << "a temporary waypoint on its own cell";

  // It looks around on the spot, watching as each look begins, then walks on toward A.
  RunFor(1.25f);
  EXPECT_TRUE(guard->detectionZone->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() > movesBefore; }, 8.0f));
  EXPECT_GE(Time::time(), 10.5f) << "two looks with their waits before the walk goes on";
  EXPECT_TRUE(ExactlyEquals(guardMoves.back().cell, stop + Vector3(0, 0, 1)));
  EXPECT_EQ(pause, nullptr) << "the pause's waypoint is destroyed once done";
  EXPECT_EQ(guard->waypoints.Count(), 1);

  // The next wander comes after the delay and the step duration: at 5.75 + 5.75 + 0.5.
  guard->wandering = false;
  ASSERT_TRUE(RunUntil([&] { return guard->wandering; }, 8.0f));
  EXPECT_NEAR(Time::time(), 12.0f, 0.05f);
}

// A knocked-out roaming guard stays out: no pause, visit or walk shows its detection again, and nothing it
// does catches the player in front of it.
TEST_F(GuardKindsTest, AKnockedOutRoamingGuardNeverWatchesOrCatchesThePlayer) {
  Track(std::vector<std::string>(10, "........."));
  auto guard = FromPrefab<RoamingEnemy>("Guards/RoamingGuard", 0, 2);
  guard->minWanderDelay = guard->maxWanderDelay = 1.0f;
  Step();
  PutPlayer(0, 3);
  // Watching, it sees the player on the cell ahead.
  guard->ShowDetection();
  guard->RefreshDetectionZone(true);
  ASSERT_EQ(watched->caught, 1) << "the fixture catches";

  ASSERT_TRUE(guard->TryDefeat());
  for (int i = 0; i < 10; ++i) {
    RunFor(1.0f);
    guard->ShowDetection();
    guard->ContinuePatrol();
    guard->OnPathEnd();
    guard->FollowPath();
    guard->GoToCell(0, 0, 3);
    guard->Wander();
    PlayerCharacter::RaiseMoved();
  }
  EXPECT_EQ(watched->caught, 1);
  EXPECT_FALSE(guard->wandering) << "no wander after the defeat";
  EXPECT_EQ(guard->guardState, EnemyCharacter::StateDefeated);
  for (const auto& cell : guard->GetComponentsInChildren<DetectionCell>(true))
    EXPECT_FALSE(cell->active) << cell->gameObject()->name();
}

// --- Path follower --------------------------------------------------------------------------------------

TEST_F(GuardKindsTest, APathFollowerBlinksFromWaypointToWaypoint) {
  Track(std::vector<std::string>(10, "........."));
  auto guard = Kind<PathFollowerEnemy>(0, 1, {Waypoint("A", 3, 5), Waypoint("B", -2, 8)});
  guard->reverseAtEnd = false;
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() >= 4; }, 12.0f));
  EXPECT_EQ(MovedCells().substr(0, 15), "3,5 -2,8 3,5 -2") << "never a cell between its waypoints";
  EXPECT_TRUE(guard->zoneUpdatesSuspended) << "between warps the zone rests";
  // Each warp lands after its 0.5 s shrink; the route is used up one interval after the warp began, and the
  // next warp begins at once.
  EXPECT_NEAR(guardMoves[1].at - guardMoves[0].at, 1.0f, 0.05f);
}

TEST_F(GuardKindsTest, APathFollowerOnItsWaypointDoesNotWarpAndWaitsItsWaitUnscaled) {
  Track(std::vector<std::string>(6, "........."));
  auto guard = Kind<PathFollowerEnemy>(0, 0, {Waypoint("A", 0, 0, {Facing::Right, Facing::Back}, 2.0f)});
  EnemyCharacter::HurryAll();  // scales its steps, not its waits
  ASSERT_TRUE(RunUntil([&] { return Yaw(guard) > 45.0f; }, 2.0f));
  const float first = Time::time();
  ASSERT_TRUE(RunUntil([&] { return Yaw(guard) > 135.0f; }, 4.0f));
  // The 2 s wait, then the route to the own cell used up one (hurried) interval later.
  EXPECT_NEAR(Time::time() - first, 2.0f + 0.7f, 0.1f);
  EXPECT_TRUE(guardMoves.empty()) << "no warp onto its own cell";
  EXPECT_FALSE(guard->zoneUpdatesSuspended);
}

// --- Lookout -------------------------------------------------------------------------------------------

TEST_F(GuardKindsTest, ALookoutTurnsItsHeadToItsTargetEveryFrame) {
  Track(std::vector<std::string>(6, "........."));
  auto guard = FromPrefab<LookoutEnemy>("Guards/LookoutGuard", 0, 2);
  ASSERT_NE(guard->head, nullptr);
  guard->lookTarget = GameObject::Create("Target");
  guard->lookTarget->transform()->set_position(GridEntity::CellToWorld(3, 0, 2) + Vector3(0, 8, 0));
  Step();
  EXPECT_NEAR(guard->head->transform()->eulerAngles().y, 90.0f, 0.5f);
  guard->lookTarget->transform()->set_position(GridEntity::CellToWorld(0, 0, -3) + Vector3(0, 8, 0));
  Step();
  EXPECT_NEAR(guard->head->transform()->eulerAngles().y, 180.0f, 0.5f);
}

TEST_F(GuardKindsTest, ALookoutWithoutHeadOrTargetLooksNowhereAndSaysSoOnce) {
  Track(std::vector<std::string>(6, "........."));
  auto guard = Kind<LookoutEnemy>(0, 2);
  RunFor(0.5f);
  guard->head = GameObject::Create("Head");  // still no target
  RunFor(0.5f);
  int logged = 0;
  for (const auto& line : log().Lines()) logged += line.text.find("a lookout needs a head") != std::string::npos;
  EXPECT_EQ(logged, 1);
  EXPECT_TRUE(ExactlyEquals(guard->head->transform()->eulerAngles(), Vector3::zero()));
}

struct LookoutDefeatCase {
  int guardType;
  bool force;
  bool knockedOut;
};

class LookoutDefeatTest : public GuardKindsTest, public ::testing::WithParamInterface<LookoutDefeatCase> {};

// The object drops in a reveal puff on every defeat attempt, also one the guard's type refuses.
TEST_P(LookoutDefeatTest, TheLookoutDropsItsObjectWhenKnockedAt) {
  Track(std::vector<std::string>(6, "........."));
  effects->revealClip = Clip("Audio/reveal");
  auto guard = FromPrefab<LookoutEnemy>("Guards/LookoutGuard", 0, 2);
  guard->guardType = GetParam().guardType;
  guard->lookTarget = GameObject::Create("Target");
  Step();
  ASSERT_NE(guard->lookoutObject, nullptr);
  ASSERT_TRUE(guard->lookoutObject->activeSelf());
  EXPECT_EQ(guard->Defeat(GetParam().force), GetParam().knockedOut);
  EXPECT_FALSE(guard->lookoutObject->activeSelf());
  EXPECT_EQ(OneShots("Audio/reveal"), 1);
  EXPECT_EQ(guard->guardState == EnemyCharacter::StateDefeated, GetParam().knockedOut);
  EXPECT_TRUE(guard->IsDashing()) << "the kind's constant answer";
}

INSTANTIATE_TEST_SUITE_P(Types, LookoutDefeatTest,
                         ::testing::Values(LookoutDefeatCase{0, false, true}, LookoutDefeatCase{2, false, false},
                                           LookoutDefeatCase{2, true, true}, LookoutDefeatCase{4, true, false}),
                         [](const ::testing::TestParamInfo<LookoutDefeatCase>& info) {
                           return "Type" + std::to_string(info.param.guardType) + (info.param.force ? "Forced" : "Struck");
                         });

// --- Restricted and simple -----------------------------------------------------------------------------

TEST_F(GuardKindsTest, TheRestrictedGuardEntersOpenFloorAndCodeTwoOnly) {
  Track(std::vector<std::string>(2, "........."));
  auto restricted = Kind<RestrictedEnemy>(0, 0);
  auto simple = Kind<SimpleEnemy>(1, 0);
  for (int code : {-3, -2, -1, 0, 1, 2, 3}) {
    EXPECT_EQ(restricted->IsWalkable(code), code == 0 || code == 2) << "code " << code;
    EXPECT_EQ(simple->IsWalkable(code), code == 0) << "code " << code;
  }
  EXPECT_FALSE(restricted->IsWalkable(7));
  EXPECT_TRUE(simple->IsDashing());
}

TEST_F(GuardKindsTest, TheRestrictedGuardWalksThroughCoverWhereAPlainGuardFindsNoRoute) {
  // Row 2 is closed but for one hide spot.
  Track({".........", ".........", "####2####", ".........", "........."});
  auto restricted = Kind<RestrictedEnemy>(0, 0, {Waypoint("A", 0, 4)});
  auto plain = Guard(2, 0, {Waypoint("B", 2, 4)}, "Plain");
  ASSERT_TRUE(RunUntil([&] { return ExactlyEquals(restricted->UpdateCell(), Vector3(0, 0, 4)); }, 10.0f))
      << "the restricted guard is at " << restricted->UpdateCell();
  EXPECT_TRUE(ExactlyEquals(plain->UpdateCell(), Vector3(2, 0, 0))) << "no route for the plain guard";
}

TEST_F(GuardKindsTest, ARestrictedGuardSentToCodeThreeStaysIdle) {
  Track({".........", ".........", "....3....", "........."});
  auto restricted = Kind<RestrictedEnemy>(0, 0);
  Step();
  restricted->GoToCell(0, 0, 2);
  RunFor(4.0f);
  EXPECT_TRUE(guardMoves.empty()) << MovedCells();
  EXPECT_TRUE(ExactlyEquals(restricted->UpdateCell(), Vector3(0, 0, 0)));
}

}  // namespace
