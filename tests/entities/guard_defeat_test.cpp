// Knocking a guard out: the strike, the noise, the guard types that resist, a guard walking into the
// player, and the alert states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "entities/noise/noise_emitter.h"
#include "guard_scene.h"

using namespace engine;

namespace {

// Fixture for the knock-out tests: a ten-row open track, a list of every guard reported defeated
// and a count of PlayerCaught events. Tests place guards, let the manual clock run until a known
// number of cell moves, then strike or sound a noise and read the guard's state beside these
// records.
class GuardDefeatTest : public GuardScene {
 protected:
  std::vector<Ref<EnemyCharacter>> defeated;
  int caughtEvents = 0;

  // The base SetUp comes first because the track and both handlers are built on its scene. The
  // handlers only record, so a test can check that something happened exactly once or not at all.
  void SetUp() override {
    GuardScene::SetUp();
    Track(std::vector<std::string>(10, "........."));
    EventBus::Instance()->AddListener(GameEventId::PlayerCaught,
                                      GameEventCallback::Of(EventOwner(), [this](GameEvent&) { ++caughtEvents; }));
    EnemyCharacter::AddDefeatedHandler(EventOwner(), [this](Ref<EnemyCharacter> g) { defeated.push_back(g); });
  }

  // A noise of `range` from the cell (x, z), three cells up: height never counts.
  void Noise(int x, int z, int range) {
    // The emitter gets its visual, burst and range before Emit, which reads them. Guards react
    // within the call: tests check their state straight afterwards without stepping a frame.
    auto go = GameObject::Create("Noise");
    go->transform()->set_position(GridEntity::CellToWorld(x, 3, z));
    auto noise = go->AddComponent<NoiseEmitter>();
    noise->visual = GameObject::Create("NoiseVisual");
    noise->burst = GameObject::Create("NoiseBurst")->AddComponent<ParticleSystem>();
    noise->range = range;
    noise->Emit();
  }
};

TEST_F(GuardDefeatTest, AStruckGuardGoesDownOnceAndLeavesPlay) {
  auto guard = Guard(0, 2, {Waypoint("A", 0, 6)});
  // The guard subscribes to noises and player moves in its first frame, so the handler counts mean
  // nothing before this step.
  Step();
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 1);
  EXPECT_TRUE(PlayerCharacter::HasMovedHandlers());
  // Striking after the first cell move catches the guard in mid-walk, with three cells still to go
  // to (0, 6).
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 1; }, 2.0f));

  EXPECT_TRUE(guard->TryDefeat());
  EXPECT_EQ(guard->guardState, EnemyCharacter::StateDefeated);
  ASSERT_EQ(defeated.size(), 1u);
  EXPECT_EQ(defeated[0], Ref<EnemyCharacter>(guard));
  EXPECT_FALSE(track->Actors.Contains(guard));
  EXPECT_EQ(track->EntityAt(guard->UpdateCell()), nullptr) << "cell lookups no longer find it";
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 0);
  EXPECT_FALSE(PlayerCharacter::HasMovedHandlers());
  EXPECT_EQ(slowMotion.requests, 1);
  EXPECT_EQ(slowMotion.scale, 0.25f);
  EXPECT_EQ(slowMotion.duration, 1.0f);
  EXPECT_EQ(effects->burstEffect->playCount(), 1);
  EXPECT_TRUE(tween::IsTweening(effects->counterTweenId)) << "the HUD counter nudged";

  // Three seconds would hold about three more path steps, so an unchanged move count shows that
  // the walk really ended. The fall has finished by then too; 270 degrees is the same angle as
  // -90.
  RunFor(3.0f);
  EXPECT_EQ(guardMoves.size(), 1u) << "the walk ends with the guard";
  EXPECT_NEAR(guard->model->transform()->localEulerAngles().x, 270.0f, 0.01f) << "fallen over";

  // Even a forced defeat returns false on a guard that is already down, and it neither calls the
  // defeat handlers nor requests slow motion again.
  EXPECT_FALSE(guard->Defeat(true)) << "a second defeat";
  EXPECT_FALSE(guard->TryDefeat());
  EXPECT_EQ(defeated.size(), 1u);
  EXPECT_EQ(slowMotion.requests, 1);
}

// Expected answers for one guard type. The noise follows the strike, so `noised` decides the
// outcome only where `struck` is false.
struct TypeCase {
  int guardType;
  bool struck;  // TryDefeat's answer
  bool noised;  // knocked out by a noise on its cell afterwards
};

class GuardTypeTest : public GuardDefeatTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(GuardTypeTest, TheTypeDecidesWhatKnocksTheGuardOut) {
  const TypeCase& c = GetParam();
  auto guard = Guard(0, 2, {Waypoint("A", 0, 6)});
  guard->guardType = c.guardType;
  // The guard's first move ends on (0, 3), the player's row. Turning toward the player then means
  // facing along positive x, which is a yaw of 90.
  PutPlayer(2, 3);
  ASSERT_TRUE(RunUntil([&] { return guardMoves.size() == 1; }, 2.0f));  // on (0, 3), facing forward

  EXPECT_EQ(guard->TryDefeat(), c.struck);
  // Long enough for a guard that kept walking to make further moves, so a count still at one
  // proves that type 2 stopped.
  RunFor(2.5f);
  if (!c.struck) {
    EXPECT_NE(guard->guardState, EnemyCharacter::StateDefeated);
    EXPECT_TRUE(track->Actors.Contains(guard));
    EXPECT_TRUE(log().Contains(guard->gameObject()->name() + ":", LogLevel::Error)) << "the refusal is logged";
  }
  if (c.guardType == 2) {
    EXPECT_NEAR(Yaw(guard), 90.0f, 0.01f) << "turned toward the player";
    EXPECT_EQ(guardMoves.size(), 1u) << "and stopped walking";
  }

  // Range 0 covers just the emitter's own cell, where type 2 was stopped by the refused strike. A
  // guard already down from the strike must not be reported again, hence at most one entry in
  // `defeated`.
  Noise(0, 3, 0);
  EXPECT_EQ(guard->guardState == EnemyCharacter::StateDefeated, c.struck || c.noised);
  EXPECT_EQ(defeated.size(), c.struck || c.noised ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Types, GuardTypeTest,
                         ::testing::Values(TypeCase{0, true, true}, TypeCase{2, false, true},
                                           TypeCase{4, false, false}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // suffixes, so the type number is joined to a plain word.
                           return "Type" + std::to_string(info.param.guardType);
                         });

TEST_F(GuardDefeatTest, ANoiseKnocksOutEveryGuardWithinItsRangeAndNoOther) {
  // Range is measured on each axis separately, giving a square. From (0, 4), the guard on (3, 1)
  // is 3 away on both axes and falls, though its straight-line distance is about 4.2; the one on
  // (-3, 0) is 4 away along z and stays up.
  struct Placed {
    const char* name;
    int x, z;
    bool out;
  };
  // The noise sounds on (0, 4) with range 3.
  const std::vector<Placed> placed = {
      {"exact along x", 3, 4, true},   {"one further along x", -4, 4, false}, {"exact along z", 0, 7, true},
      {"one further along z", 0, 8, false}, {"diagonal 3 and 3", 3, 1, true}, {"diagonal 3 and 4", -3, 0, false},
      {"on the cell", 0, 4, true}};
  std::vector<Ref<RecordingGuard>> guards;
  // An empty route keeps each guard on its cell, so the distances in the table still hold when the
  // noise sounds.
  for (const Placed& p : placed) guards.push_back(Guard(p.x, p.z, {}, p.name));
  Step();
  Noise(0, 4, 3);
  for (std::size_t i = 0; i < placed.size(); ++i)
    EXPECT_EQ(guards[i]->guardState == EnemyCharacter::StateDefeated, placed[i].out) << placed[i].name;
  // Four of the seven guards fall and give up their noise subscription, which leaves three.
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 3);
}

struct WalkIntoCase {
  int guardType;
  bool knockedOut;
};

class GuardWalksIntoPlayerTest : public GuardDefeatTest, public ::testing::WithParamInterface<WalkIntoCase> {};

// The guard's first move takes it to (0, 1) and its next would enter the player's cell. All types
// must stop there, but only type 0 is knocked out by the meeting.
TEST_P(GuardWalksIntoPlayerTest, TheGuardMeetsThePlayerAndThePlayerIsUnharmed) {
  PutPlayer(0, 2);
  auto guard = Guard(0, 0, {Waypoint("A", 0, 4)});
  guard->guardType = GetParam().guardType;
  RunFor(4.0f);
  EXPECT_EQ(guard->guardState == EnemyCharacter::StateDefeated, GetParam().knockedOut);
  EXPECT_TRUE(ExactlyEquals(guard->UpdateCell(), Vector3(0, 0, 1))) << "stopped short of the player's cell";
  EXPECT_EQ(guardMoves.size(), 1u);
  EXPECT_TRUE(ExactlyEquals(player->UpdateCell(), Vector3(0, 0, 2)));
  EXPECT_EQ(caughtEvents, 0) << "walking into the player catches nobody";
}

INSTANTIATE_TEST_SUITE_P(Types, GuardWalksIntoPlayerTest,
                         ::testing::Values(WalkIntoCase{0, true}, WalkIntoCase{2, false}, WalkIntoCase{4, false}),
                         [](const ::testing::TestParamInfo<WalkIntoCase>& info) {
                           return "Type" + std::to_string(info.param.guardType);
                         });

// A refused strike stops only a path step that is pending: a command wait still restarts the walk, and a
// guard that walked into the player walks on once the player is out of its way.
TEST_F(GuardDefeatTest, ASturdyGuardStruckDuringAWaitWalksOnAfterIt) {
  PutPlayer(2, 1);
  auto guard = Guard(0, 0, {Waypoint("A", 0, 1, {Facing::Right}, 3.0f), Waypoint("B", 0, 4)});
  guard->guardType = EnemyCharacter::SturdyType;
  ASSERT_TRUE(RunUntil([&] { return guard->arrivals.size() == 1; }, 3.0f));  // on A, its wait begun
  // One second into the 3 s wait, so the refused strike lands while a command wait is pending, not
  // a path step.
  RunFor(1.0f);
  EXPECT_FALSE(guard->TryDefeat());
  // About 6 s remain: 2 s of wait, one step for the used-up route and three cells to B. The limit
  // of 10 s leaves room.
  ASSERT_TRUE(RunUntil([&] { return ExactlyEquals(guard->UpdateCell(), Vector3(0, 0, 4)); }, 10.0f))
      << "the wait ran out and the walk went on; the guard is at " << guard->UpdateCell();
}

TEST_F(GuardDefeatTest, ASturdyGuardThatWalkedIntoThePlayerWalksOnWhenThePlayerLeaves) {
  PutPlayer(0, 2);
  auto guard = Guard(0, 0, {Waypoint("A", 0, 4)});
  guard->guardType = EnemyCharacter::SturdyType;
  RunFor(4.0f);
  ASSERT_TRUE(ExactlyEquals(guard->UpdateCell(), Vector3(0, 0, 1))) << "held up by the player";
  // Off the guard's line, so the three cells from (0, 1) to (0, 4) are free again.
  PutPlayer(3, 2);
  ASSERT_TRUE(RunUntil([&] { return ExactlyEquals(guard->UpdateCell(), Vector3(0, 0, 4)); }, 6.0f))
      << "the guard is at " << guard->UpdateCell();
  EXPECT_EQ(guard->guardState, EnemyCharacter::StatePatrolling);
}

TEST_F(GuardDefeatTest, AlertStatesSpeedTheGuardUpAndARegularWaypointCalmsIt) {
  auto guard = Guard(0, 0, {Waypoint("A", 0, 2)});
  // Set before the first frame, because that is when the guard shrinks its marker to nothing.
  guard->alertMarker = GameObject::Create("Alert");
  Step();
  EXPECT_TRUE(ExactlyEquals(guard->alertMarker->transform()->localScale(), Vector3::zero()));

  // Out of the radius nothing happens; within it the guard is alerted and sent to the cell.
  guard->InvestigateCell(static_cast<CellMovedKind>(2), 3, 0, 0);
  EXPECT_EQ(guard->guardState, EnemyCharacter::StatePatrolling);
  // The kind's numeric value serves as the radius in cells. The cell (3, 0, 0) is 3 away from the
  // guard, so 2 was too small and 3 just reaches.
  guard->InvestigateCell(static_cast<CellMovedKind>(3), 3, 0, 0);
  EXPECT_EQ(guard->guardState, EnemyCharacter::StateAlerted);
  EXPECT_EQ(guard->DurationFactor(), 0.75f);
  ASSERT_EQ(guard->waypoints.Count(), 2);
  EXPECT_TRUE(ExactlyEquals(guard->waypoints[0]->UpdateCell(), Vector3(3, 0, 0)));
  RunFor(0.6f);
  EXPECT_TRUE(ExactlyEquals(guard->alertMarker->transform()->localScale(), Vector3::one()));

  guard->Alert();
  EXPECT_TRUE(EnemyCharacter::hurryAll) << "alerted again: the alarm";
  // The guard's own alert and the alarm multiply: 0.75 * 0.7 = 0.525.
  EXPECT_NEAR(guard->DurationFactor(), 0.75f * 0.7f, 1e-6f);
  // The alarm is shared by all guards; left on, it would hold the factor at 0.7 when the calmed
  // guard is expected to be back at 1.
  EnemyCharacter::ClearHurry();

  // The temporary target does not calm it; the next regular waypoint does.
  ASSERT_TRUE(RunUntil([&] { return guard->arrivals.size() == 1; }, 10.0f));
  EXPECT_EQ(guard->guardState, EnemyCharacter::StateAlerted);
  ASSERT_TRUE(RunUntil([&] { return guard->arrivals.size() == 2; }, 10.0f));
  EXPECT_EQ(guard->guardState, EnemyCharacter::StatePatrolling);
  EXPECT_EQ(guard->DurationFactor(), 1.0f);

  // The full alert has a factor of its own, 0.5, and neither calming down nor a further alert
  // moves the guard out of that state.
  guard->EnterFullAlert();
  EXPECT_EQ(guard->DurationFactor(), 0.5f);
  guard->CalmDown();
  guard->Alert();
  EXPECT_EQ(guard->guardState, EnemyCharacter::StateFullyAlerted) << "nothing lowers the full alert";
}

}  // namespace
