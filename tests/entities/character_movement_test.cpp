// The character's moves and its touch reader, driven by scripted input on a manual clock, frame by frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "character_scene.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/input/key_code.h"
#include "engine/loop/time.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "entities/character/swipe_direction.h"
#include "entities/guards/enemy_character.h"
#include "entities/player/player_character.h"
#include "run/session/game_session.h"

using namespace engine;

namespace {

// The press point shared by the gestures; swipe directions come from offsets to it, not from its
// place on the screen.
const Vector2 kPress(100, 100);

class CharacterMovementTest : public CharacterScene {
 protected:
  // A plain floor of ten rows.
  void Floor() { Track(std::vector<std::string>(10, ".........")); }
  // Seconds of game time until pred holds, checked after each frame.
  float SecondsUntil(const std::function<bool()>& pred, float max = 3.0f) {
    // The start is read after the caller's last frame, so the result counts whole frames from
    // there. A timeout records a failure but still returns, so the caller's own check runs as
    // well.
    const float start = Time::time();
    EXPECT_TRUE(RunUntil(pred, max)) << "never happened";
    return Time::time() - start;
  }
  float Yaw() { return walker->transform()->eulerAngles().y; }
};

TEST_F(CharacterMovementTest, ATapStepsOneCellForwardOnRelease) {
  Floor();
  Place(0, 0);
  walker->pressEffect = GameObject::Create("Press")->AddComponent<ParticleSystem>();
  Step();
  // A tap is a press in one frame and a release in the next, which is why two Steps follow with a
  // check between them.
  input().Tap(kPress);
  Step();
  EXPECT_TRUE(moves.empty()) << "nothing on the press";
  Step();
  const float released = Time::time();
  ASSERT_EQ(moves.size(), 1u) << "the step starts on the release";
  // Cells are 9 units apart, so one row forward from the origin is z 9.
  EXPECT_TRUE(ExactlyEquals(moves[0].target, Vector3(0, 0, 9))) << moves[0].target;
  EXPECT_EQ(moves[0].duration, 0.5f) << "a level move reports 0.5 s";
  EXPECT_TRUE(walker->isStepping);
  EXPECT_EQ(walker->pressEffect->playCount(), 0) << "a tap shorter than 0.1 s has no press effect";

  // The move tweens 0.4 s (its first frame was the release frame); the first step is unchained, so a
  // 0.1 s settle hold follows.
  RunFor(0.4f);
  EXPECT_TRUE(ExactlyEquals(walker->transform()->position(), Vector3(0, 0, 9)));
  EXPECT_TRUE(Tweening()) << "the settle hold";
  ASSERT_TRUE(Settle());
  // The time was read after the release frame had already run, so one frame is added back: 0.4 s
  // of movement plus 0.1 s of hold make 0.5 s.
  EXPECT_NEAR(Time::time() - released + EngineFixture::kFrame, 0.5f, 0.02f);
  EXPECT_FALSE(walker->isStepping) << "cleared when the move completes";
  EXPECT_TRUE(walker->chainedStep) << "the next step is chained";
}

TEST_F(CharacterMovementTest, ASwipeStepsWhenRecognisedAndAgainAfterEachMoveWhileHeld) {
  Floor();
  Place(0, 0);
  Step();
  input().PointerDown(kPress);
  Step();
  // The squared length is 25 + 64 = 89, above the limit of 50, so this is a swipe as soon as it is
  // read.
  input().PointerMove(kPress + Vector2(5, 8));
  Step();
  ASSERT_EQ(moves.size(), 1u) << "stepped the moment the swipe was recognised, finger still down";
  EXPECT_EQ(walker->swipeDirection, SwipeDirection::Forward);

  // The finger does not move again here: holding it is what asks for the next step once the
  // current one has ended.
  const float second = SecondsUntil([&] { return moves.size() == 2; });
  EXPECT_NEAR(second, 0.5f + EngineFixture::kFrame, 0.02f) << "the unchained first step ends after 0.5 s";
  const float third = SecondsUntil([&] { return moves.size() == 3; });
  EXPECT_NEAR(third, 0.4f + EngineFixture::kFrame, 0.02f) << "chained steps skip the settle hold";
  EXPECT_TRUE(walker->isChainStepping);

  // Moving the finger about the anchor steers the repeated steps.
  input().PointerMove(kPress + Vector2(5, 8) + Vector2(11, -2));
  // The new offset, (11, -2) from where the swipe was recognised, is close to the (10, -2) that
  // the table below classes as right.
  SecondsUntil([&] { return moves.size() == 4; });
  EXPECT_EQ(walker->swipeDirection, SwipeDirection::Right);
  // Three forward steps reach row 3 (z 27); the fourth goes one column right (x 9).
  EXPECT_TRUE(ExactlyEquals(moves[3].target, Vector3(9, 0, 27))) << moves[3].target;

  input().PointerUp(kPress);
  ASSERT_TRUE(Settle());
  // Longer than a whole step, so a repeat that was still pending would show up in the count.
  RunFor(0.5f);
  EXPECT_EQ(moves.size(), 4u) << "no step after the finger lifts";
  EXPECT_TRUE(ExactlyEquals(Cell(), Vector3(1, 0, 3))) << Cell();
}

// One gesture from column 0, row 1. Starting on row 1 leaves a row behind for the backward case,
// and the cell is where the whole gesture ends, release included.
struct SwipeCase {
  const char* name;
  Vector2 delta;
  int direction;  // while held; -1: not recognised
  Vector3 cell;   // after the release
};

// Adds the table's parameter to the movement fixture, so that each row of the table runs in a
// fresh scene.
class SwipeClassificationTest : public CharacterMovementTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeClassificationTest, ClassifiesAgainstTheTiltedAxes) {
  const SwipeCase& c = GetParam();
  Floor();
  Place(0, 1);
  Step();
  input().PointerDown(kPress);
  input().PointerMove(kPress + c.delta, 1);
  input().PointerUp(kPress + c.delta, 3);
  // Three frames handle the stamps 0, 1 and 2, so the checks below see the finger still down; the
  // release, stamped 3, waits for the Step after them.
  RunFor(3 * EngineFixture::kFrame);
  EXPECT_EQ(walker->swipeDirection, c.direction);
  // A recognised swipe has already stepped by now. An unrecognised one has not, and steps forward
  // on the release as a tap.
  EXPECT_EQ(moves.size(), c.direction == SwipeDirection::None ? 0u : 1u);
  Step();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(ExactlyEquals(Cell(), c.cell)) << Cell();
}

// (5, 5.001) gives 50.01 and just passes the limit. The axes are tilted, so the screen diagonal
// (8, 8) lies nearer to forward than to right.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeClassificationTest,
    ::testing::Values(
        // A squared length of exactly 50 is no swipe; released, it counts as a tap.
        SwipeCase{"ExactlyFifty", {5, 5}, SwipeDirection::None, {0, 0, 2}},
        SwipeCase{"JustOverFifty", {5, 5.001f}, SwipeDirection::Forward, {0, 0, 2}},
        SwipeCase{"Left", {-10, 2}, SwipeDirection::Left, {-1, 0, 1}},
        SwipeCase{"Right", {10, -2}, SwipeDirection::Right, {1, 0, 1}},
        SwipeCase{"Back", {-5, -8}, SwipeDirection::Back, {0, 0, 0}},
        SwipeCase{"AlongTheForwardAxis", {10, 16}, SwipeDirection::Forward, {0, 0, 2}},
        SwipeCase{"UpAndRightIsForward", {8, 8}, SwipeDirection::Forward, {0, 0, 2}}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return info.param.name; });

// Uses upright axes instead of the tilted ones, so the projections can be worked out by hand. When
// both are equally long, the forward or back direction wins over the sideways one.
TEST(SwipeDirectionTest, ATieGoesToTheForwardPair) {
  const Vector2 side(1, 0), forward(0, 1);
  EXPECT_EQ(ClassifySwipe({1, 1}, side, forward).direction, SwipeDirection::Forward);
  EXPECT_EQ(ClassifySwipe({1, -1}, side, forward).direction, SwipeDirection::Back);
  EXPECT_EQ(ClassifySwipe({-1, -1}, side, forward).direction, SwipeDirection::Back);
  // (3, 4) has length 5, so its unit vector is (0.6, 0.8): the projections do not depend on how
  // long the swipe is.
  const SwipeClassification c = ClassifySwipe({3, 4}, side, forward);
  EXPECT_FLOAT_EQ(c.sideProjection, 0.6f);
  EXPECT_FLOAT_EQ(c.forwardMagnitude, 0.8f);
}

TEST_F(CharacterMovementTest, APressHeldHalfASecondTurnsForwardAndItsReleaseSteps) {
  Floor();
  Place(0, 0);
  walker->pressEffect = GameObject::Create("Press")->AddComponent<ParticleSystem>();
  walker->chargeEffect = GameObject::Create("Charge")->AddComponent<ParticleSystem>();
  Step();
  // Faces sideways first, so that the turn to yaw 0 can be seen.
  walker->transform()->set_eulerAngles({0, 90, 0});
  int released = 0;
  EventBus::Instance()->AddListener(GameEventId::TouchReleased,
                                    GameEventCallback::Of(EventOwner(), [&](GameEvent&) { ++released; }));
  input().PointerDown(kPress);
  RunFor(0.09f);
  EXPECT_EQ(walker->pressEffect->playCount(), 0);
  // Stops may already have been counted before the effect ever played, so the release is measured
  // against this baseline.
  const int stops = walker->pressEffect->stopCount();
  // Brings the press to 0.51 s: past the half second that turns the character, well short of the
  // full second that charges it.
  RunFor(0.42f);
  EXPECT_EQ(walker->pressEffect->playCount(), 1) << "the press effect starts after 0.1 s, once";
  EXPECT_NEAR(Yaw(), 0.0f, 0.01f) << "and the character turns forward";
  EXPECT_TRUE(moves.empty());
  input().PointerUp(kPress);
  Step();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_TRUE(ExactlyEquals(moves[0].target, Vector3(0, 0, 9)));
  EXPECT_EQ(walker->pressEffect->stopCount(), stops + 1) << "the press effect stops when the finger lifts";
  EXPECT_EQ(walker->chargeEffect->playCount(), 0);
  EXPECT_EQ(released, 0) << "only a charged press raises TouchReleased";
}

TEST_F(CharacterMovementTest, AChargedPressTurnsWithTheFingerAndDashesOnRelease) {
  Floor();
  Place(0, 0);
  walker->chargeEffect = GameObject::Create("Charge")->AddComponent<ParticleSystem>();
  walker->chargeObject = GameObject::Create("ChargeMark");
  walker->chargeObject->SetActive(false);
  Step();
  std::vector<std::string> order;
  // The listener records the cell at the moment of the event. Reading (0, 0, 0) there shows that
  // the event comes before the dash changes the position.
  EventBus::Instance()->AddListener(GameEventId::TouchReleased, GameEventCallback::Of(EventOwner(), [&](GameEvent&) {
    std::ostringstream at;
    at << Cell();
    order.push_back("7 at " + at.str());
  }));
  input().PointerDown(kPress);
  RunFor(1.0f);
  EXPECT_FALSE(walker->charging) << "not before a full second";
  // The charge needs more than a second, so the press is checked at 1.0 s and again at 1.05 s.
  RunFor(0.05f);
  EXPECT_TRUE(walker->charging);
  EXPECT_EQ(walker->chargeEffect->playCount(), 1);
  EXPECT_TRUE(walker->chargeObject->activeSelf());

  // While charging, the finger's offset sets the facing but starts no step; the direction is used
  // on the release.
  input().PointerMove(kPress + Vector2(20, -4));  // to the right
  RunFor(0.45f);
  EXPECT_NEAR(Yaw(), 90.0f, 0.01f) << "faces where it will dash";
  EXPECT_TRUE(moves.empty()) << "a charging finger steps nowhere";

  input().PointerUp(kPress + Vector2(20, -4));
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"7 at (0, 0, 0)"})) << "TouchReleased right before the dash";
  EXPECT_FALSE(walker->charging);
  EXPECT_TRUE(walker->isDashing);
  EXPECT_EQ(OneShots("Audio/dash"), 2) << "the dash step and its dashed landing";
  ASSERT_TRUE(Settle());
  // A charged release covers two cells, where a tap or a swipe covers one.
  EXPECT_TRUE(ExactlyEquals(Cell(), Vector3(2, 0, 0))) << Cell();
  EXPECT_TRUE(walker->chargeObject->activeSelf()) << "nothing of the character hides it again";
}

// With no key held the release branch runs every frame: stopping the charge sound there each time made the
// audio log (and the game's memory) grow for as long as the game ran.
TEST_F(CharacterMovementTest, TheChargeSoundIsStoppedOnceWhenThePressEnds) {
  Floor();
  Place(0, 0);
  // The engine takes ownership of the clip, so the source's Ref only points to it and the clip
  // outlives this scope.
  Object& clip = engine().AdoptAsset(std::make_unique<AudioClip>("charge", 5.0f));
  walker->chargeAudio = GameObject::Create("ChargeAudio")->AddComponent<AudioSource>();
  walker->chargeAudio->clip = Ref<AudioClip>(static_cast<AudioClip*>(&clip));
  // Counts the stop events logged for this clip, so other sounds do not disturb the number.
  auto stops = [] { return AudioLog::Current().Count(AudioEvent::Kind::Stop, "charge"); };
  RunFor(2.0f);
  EXPECT_EQ(stops(), 0) << "idle frames stop nothing";
  input().PointerDown(kPress);
  // The sound already plays half a second into the press, well before the charge is complete.
  RunFor(0.5f);
  ASSERT_TRUE(walker->chargeAudio->isPlaying());
  input().PointerUp(kPress);
  // Two seconds of idle frames after the release would add many stops if each of them stopped the
  // sound.
  RunFor(2.0f);
  EXPECT_EQ(stops(), 1) << "stopped once, on the release";
  EXPECT_FALSE(walker->chargeAudio->isPlaying());
}

// Each variant holds for 1.2 s, long enough to charge on a plain cell with no buff. The press must
// then count as a tap and give exactly one step.
TEST_F(CharacterMovementTest, NoChargeInAHideSpotNorWithABuff) {
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    moves.clear();
    Floor();
    Place(0, 0);
    Step();
    // Set after the first frame, so that start-up cannot reset it. CanCharge accepts actions 0 and
    // 1, not 2.
    if (variant == 0) walker->currentAction = 2;
    if (variant == 1) walker->ApplyHeavySteps();
    if (variant == 2) walker->ApplyInvertControls();
    input().PointerDown(kPress);
    RunFor(1.2f);
    EXPECT_FALSE(walker->charging);
    input().PointerUp(kPress);
    Step();
    EXPECT_EQ(moves.size(), 1u) << "the release is a tap";
    // Floor() and Place() build a new track and walker in every round, so the old ones and the
    // track's lists have to go first.
    Object::DestroyImmediate(walker->gameObject());
    Object::DestroyImmediate(chunk->gameObject());
    track->Chunks.Clear();
    track->ChunkLengths.Clear();
    track->Actors.Clear();
  }
}

struct DashCase {
  int column;
  int reached;  // rows travelled; 0: bumped
};

// Each column is one case, dashing forward from row 0 (see the rows below).
class DashReachTest : public CharacterMovementTest, public ::testing::WithParamInterface<DashCase> {};

// The strings are rows 0 to 3 and the character index is the column plus 4. Column -2 crosses its
// gap in row 1 because row 2 is solid; column -1 has its gap in row 2 and stops one cell short.
TEST_P(DashReachTest, TravelsAtMostTwoCellsOverGapsAndLowSteps) {
  const DashCase& c = GetParam();
  //     x: -4 -3 -2 -1  0  1  2  3  4
  Track({"......x..",    // 2: the own cell has no entry
         ".H_.^#...",    // -3: a wall; -2: a gap; 0: a step of 4; 1: blocked
         "..._...H.",    // -1: a gap as the last cell; 3: a wall as the last cell
         "........."});
  Place(c.column, 0, 0.0f);
  Step();
  // Measured before moving, so that the prediction can be compared with the cell the dash really
  // reaches.
  const Vector3 reach = walker->MeasureDash(0, 0, walker->dashLength);
  // This form of the move dashes when it can, unlike MoveForward(), which goes one cell.
  walker->TryMoveForward();
  ASSERT_TRUE(Settle());
  // Column 3 covers one cell, because the wall stands at the second. Column 1 has its obstacle at
  // the first cell and does not move at all.
  EXPECT_EQ(Cell().z, static_cast<float>(c.reached)) << "column " << c.column;
  if (c.reached == 0) {
    EXPECT_EQ(OneShots("Audio/bump"), 1) << "a refused dash bumps";
    EXPECT_FALSE(walker->isDashing);
  } else {
    EXPECT_EQ(reach.z, static_cast<float>(c.reached));
    EXPECT_EQ(OneShots("Audio/bump"), 0);
    // A two-cell dash is reported once, with its final target, not once per cell.
    ASSERT_EQ(moves.size(), 1u) << "one cell move for the whole dash";
  }
}

INSTANTIATE_TEST_SUITE_P(Columns, DashReachTest,
                         ::testing::Values(DashCase{-4, 2}, DashCase{-3, 0}, DashCase{-2, 2}, DashCase{-1, 1},
                                           DashCase{0, 2}, DashCase{1, 0}, DashCase{2, 0}, DashCase{3, 1}),
                         [](const ::testing::TestParamInfo<DashCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // column is shifted to be non-negative: -4 becomes Column0 and 3
                           // becomes Column7.
                           return "Column" + std::to_string(info.param.column + 4);
                         });

TEST_F(CharacterMovementTest, ADashMeetsWhatItPassesSkipsSturdyGuardsAndPaysItsRowScore) {
  Floor();
  // Places an actor at a cell and lists it on the track. Guards get EnemyCharacter because the
  // guard type is a field of that class; for other kinds the last argument is ignored.
  auto put = [&](const std::string& name, int x, int z, int kind, int guardType) -> Ref<GridActor> {
    auto go = GameObject::Create(name);
    go->transform()->set_position({static_cast<float>(x) * 9, 0, static_cast<float>(z) * 9});
    Ref<GridActor> actor;
    if (kind == ActorKind::Guard) {
      auto guard = go->AddComponent<EnemyCharacter>();
      guard->guardType = guardType;
      actor = guard;
    } else {
      actor = go->AddComponent<GridActor>();
    }
    actor->kind = kind;
    track->Actors.Add(actor);
    return actor;
  };
  put("Crate", -2, 1, 2, 0);
  // Stands in the dash's path like the crate and the other guard, but with guard type 2 it is
  // passed without an encounter.
  put("Sturdy", 0, 1, ActorKind::Guard, 2);
  put("Guard", 2, 1, ActorKind::Guard, 0);
  put("Target", 4, 2, 2, 0);
  auto session = GameObject::Create("Session")->AddComponent<GameSession>();
  auto player = GameObject::Create("Player")->AddComponent<PlayerCharacter>();
  // The score follows the current player's furthest row, although the character dashing here is
  // the walker.
  player->furthestRow = 0;
  std::vector<int> paid;
  Step();
  EventBus::Instance()->AddListener(GameEventId::ScoreAdded, GameEventCallback::Of(EventOwner(), [&](GameEvent& e) {
    paid.push_back(e.GetParam<int>(EventKeys::Amount));
  }));

  for (int x : {-2, 0, 2, 4}) {
    Place(x, 0, 0.0f);
    Step();
    walker->TryMoveForward();
    ASSERT_TRUE(Settle());
    // Actors passed on the way are met with offset 0,0,0. The target on the dash's last cell is
    // met with offset 0,0,2, and the walker stays on row 0.
    const std::vector<std::string> expected =
        x == -2 ? std::vector<std::string>{"Crate 0,0,0 code 0"}
        : x == 0 ? std::vector<std::string>{}
        : x == 2 ? std::vector<std::string>{"Guard 0,0,0 code 0"}
                 : std::vector<std::string>{"Target 0,0,2 code 0"};
    EXPECT_EQ(walker->encounters, expected) << "column " << x;
    EXPECT_EQ(Cell().z, x == 4 ? 0.0f : 2.0f) << "a dash onto an occupied cell meets it instead of moving";
    // The next round needs a new walker at row 0 whose list of encounters is empty.
    Object::DestroyImmediate(walker->gameObject());
  }
  // The first dash lands on row 2, beyond row 0, and pays 2. The next two land on the same row and
  // pay nothing, and the last does not move.
  EXPECT_EQ(paid, (std::vector<int>{2})) << "the current player's row score, once it passes its furthest row";
}

// A single step from column 0, row 0: row1 describes the row stepped onto and startY the height
// stepped from. For a refused step, completes is the length of the bump and reported is unused.
struct HeightCase {
  const char* name;
  const char* row1;
  float startY;
  bool accepted;
  float completes;  // seconds until the body stands still
  float reported;
};

class StepHeightTest : public CharacterMovementTest, public ::testing::WithParamInterface<HeightCase> {};

// The raised cell is 4 high. From -0.5 the rise is 4.5, which is refused; from -0.49 it is 4.49,
// which passes.
TEST_P(StepHeightTest, ARiseOfMaxStepUpIsRefusedAndAFallTakesLonger) {
  const HeightCase& c = GetParam();
  Track({".........", c.row1, "........."});
  Place(0, 0, c.startY);
  Step();
  walker->MoveForward();
  // Waits for the tweens to end, so the time covers the settle hold after an accepted step, or the
  // whole bump after a refused one.
  const float took = SecondsUntil([&] { return !Tweening(); });
  EXPECT_NEAR(took, c.completes, 0.02f);
  if (c.accepted) {
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].duration, c.reported);
    EXPECT_EQ(Cell().z, 1.0f);
  } else {
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(OneShots("Audio/bump"), 1);
    EXPECT_EQ(Cell().z, 0.0f);
  }
}

// Dropping 5 takes no longer than a level step, while dropping 18 doubles both the time and the
// reported duration.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepHeightTest,
    ::testing::Values(HeightCase{"RiseOfExactlyMaxStepUp", "....^....", -0.5f, false, 0.5f, 0},
                      HeightCase{"RiseJustBelow", "....^....", -0.49f, true, 0.5f, 0.5f},
                      HeightCase{"SmallDescent", ".........", 5.0f, true, 0.5f, 0.5f},
                      HeightCase{"FallOfEighteen", ".........", 18.0f, true, 1.0f, 1.0f},
                      HeightCase{"IntoAGap", "....x....", 0.0f, false, 0.5f, 0}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

// Requests made during a move go into a single slot, and only when swipeArmed is set. Taking a
// request clears the flag, so one press can keep one move.
TEST_F(CharacterMovementTest, AMoveAskedForWhileMovingRunsLaterOnlyWhenItCameFromAFreshPress) {
  Floor();
  Place(0, 1);
  Step();
  walker->MoveForward();
  // Asked for while the forward step is still running and with no press armed, so it must leave no
  // trace.
  walker->MoveLeft();
  EXPECT_TRUE(ExactlyEquals(walker->bufferedMove, Vector3::zero())) << "an unarmed request is dropped";
  walker->swipeArmed = true;
  walker->TryMoveRight();
  EXPECT_TRUE(ExactlyEquals(walker->bufferedMove, Vector3(1, 0, 0))) << "a fresh press is kept, as a direction";
  EXPECT_FALSE(walker->swipeArmed);
  ASSERT_TRUE(Settle());
  // Row 1 to row 2 by the first move, then one column right by the kept one. What is kept is a
  // plain direction, so a request made through TryMoveRight() does not dash when it runs.
  EXPECT_TRUE(ExactlyEquals(Cell(), Vector3(1, 0, 2))) << "the kept move ran as a one-cell step: " << Cell();
  EXPECT_EQ(moves.size(), 2u);

  walker->DisableQueuePermission();
  walker->MoveForward();
  // Armed as before, so the missing queue permission is the only reason for the drop.
  walker->swipeArmed = true;
  walker->MoveRight();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(ExactlyEquals(Cell(), Vector3(1, 0, 3))) << "without the queue permission it is dropped: " << Cell();
  EXPECT_TRUE(ExactlyEquals(walker->bufferedMove, Vector3::zero()));
}

TEST_F(CharacterMovementTest, AFingerHeldTowardARefusedCellRepeatsTheBump) {
  Track({".........", "....#....", "........."});
  Place(0, 0);
  Step();
  input().PointerDown(kPress);
  input().PointerMove(kPress + Vector2(5, 8), 1);
  RunFor(2 * EngineFixture::kFrame);
  EXPECT_EQ(OneShots("Audio/bump"), 1);
  EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
  // A bump lasts 0.5 s, so one more second of holding adds two to the first.
  RunFor(1.0f);
  EXPECT_EQ(OneShots("Audio/bump"), 3) << "a bump each time the previous one has finished";
  input().PointerUp(kPress);
  RunFor(1.0f);
  EXPECT_EQ(OneShots("Audio/bump"), 3);
  EXPECT_TRUE(moves.empty());
  EXPECT_TRUE(ExactlyEquals(walker->transform()->position(), Vector3(0, 0, 0))) << "the bump ends where it began";
}

// Three warps in a row: onto a plain cell, onto a blocked one, and over that one onto a cell where
// an actor stands.
TEST_F(CharacterMovementTest, AWarpShrinksLandsAndGrowsBackOrMeetsWhatStandsThere) {
  Track({".........", ".........", "....#....", "........."});
  effects->warpEffect = GameObject::Create("Warp")->AddComponent<ParticleSystem>();
  effects->returnEffect = GameObject::Create("Return")->AddComponent<ParticleSystem>();
  Place(0, 0);
  Step();
  walker->WarpOut(0, 0, 1);
  EXPECT_EQ(effects->warpEffect->playCount(), 1);
  // The shrink takes about half a second, and the position changes only at its end: still row 0 at
  // 0.45 s, row 1 at 0.55 s.
  RunFor(0.45f);
  EXPECT_EQ(Cell().z, 0.0f) << "still shrinking";
  RunFor(0.1f);
  EXPECT_EQ(Cell().z, 1.0f);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_TRUE(ExactlyEquals(moves[0].target, Vector3(0, 0, 9)));
  EXPECT_EQ(moves[0].duration, 0.0f) << "a landing reports no duration";
  EXPECT_EQ(effects->returnEffect->playCount(), 1);
  // Growing back takes about as long again, after which the model must be at exactly full scale.
  RunFor(0.55f);
  EXPECT_TRUE(ExactlyEquals(walker->model->transform()->localScale(), Vector3::one()));

  walker->WarpOut(0, 0, 1);  // onto a blocked cell
  EXPECT_TRUE(log().Contains("warp refused by cell code -1"));
  EXPECT_EQ(OneShots("Audio/bump"), 1);
  // Lets the bump finish before the next warp begins.
  RunFor(0.6f);

  auto go = GameObject::Create("Guard");
  go->transform()->set_position({0, 0, 27});
  auto guard = go->AddComponent<GridActor>();
  track->Actors.Add(guard);
  // Offset 2 from row 1 is row 3, where the guard stands at z 27. The blocked row 2 in between
  // does not matter to a warp.
  walker->WarpOut(0, 0, 2);
  RunFor(0.6f);
  EXPECT_EQ(walker->encounters, (std::vector<std::string>{"after warp Guard 0,0,2 code 0"}));
  EXPECT_EQ(Cell().z, 1.0f) << "the encounter decides, the warp does not land by itself";
}

TEST_F(CharacterMovementTest, InputIsIgnoredOverUiOffTheOpenScreensAndWithoutANavigator) {
  Floor();
  Place(0, 0);
  Step();
  // A button under the finger takes the press.
  auto canvasObject = RectTransform::CreateGameObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto button = RectTransform::CreateGameObject("Button", canvasObject->transform());
  auto rect = button->transform().As<RectTransform>();
  rect->set_anchorMin({0, 0});
  rect->set_anchorMax({0, 0});
  rect->set_sizeDelta({60, 60});
  // Centres the 60x60 button on the press point, so it covers 70 to 130 both ways.
  rect->set_anchoredPosition(kPress);
  button->AddComponent<Image>();
  button->AddComponent<Button>();
  input().Tap(kPress);
  RunFor(0.1f);
  EXPECT_TRUE(eventSystem->currentSelectedGameObject() == button);
  EXPECT_TRUE(moves.empty()) << "a press on the UI is no swipe";
  // Takes the UI away, so that what blocks the taps from here on is the screen alone.
  Object::DestroyImmediate(canvasObject);

  for (int screen : {2, 5, 9, 10, 14}) {
    navigator->current = screen;
    input().Tap({300, 300});
    RunFor(0.1f);
    EXPECT_TRUE(moves.empty()) << "screen " << screen;
  }
  navigator->current = 8;
  // The same tap as in the loop, so the screen number alone explains the step.
  input().Tap({300, 300});
  RunFor(0.1f);
  EXPECT_EQ(moves.size(), 1u) << "the first-run start screen takes swipes";
  ASSERT_TRUE(Settle());

  Object::DestroyImmediate(navigator->gameObject());
  input().Tap({300, 300});
  RunFor(0.1f);
  EXPECT_EQ(moves.size(), 1u) << "no navigator, no screen current";
}

TEST_F(CharacterMovementTest, InvertedControlsSwapLeftAndRight) {
  Floor();
  Place(0, 1);
  Step();
  walker->ApplyInvertControls();
  input().PointerDown(kPress);
  // The Left case's offset from the swipe table, which without the buff would lead to column -1.
  input().PointerMove(kPress + Vector2(-10, 2), 1);
  input().PointerUp(kPress + Vector2(-10, 2), 2);
  RunFor(3 * EngineFixture::kFrame);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(ExactlyEquals(Cell(), Vector3(1, 0, 1))) << "a left swipe steps right: " << Cell();
}

// Replaces the inherited Update with the keyboard reader, so touches do not drive this character.
class KeyWalker : public Walker {
  ENGINE_OBJECT(KeyWalker, Walker)
 public:
  void Update() override { ReadKeyboardInput(); }
};

TEST_F(CharacterMovementTest, ArrowsStepAndShiftedArrowsTurnInPlace) {
  Floor();
  auto go = GameObject::Create("Keys");
  auto keys = go->AddComponent<KeyWalker>();
  Step();
  // Shift goes down one frame before the arrow, so it is already held when the arrow is read.
  input().KeyDown(KeyCode::LeftShift);
  input().KeyDown(KeyCode::RightArrow, 1);
  RunFor(0.5f);
  EXPECT_NEAR(keys->transform()->eulerAngles().y, 90.0f, 0.01f);
  EXPECT_TRUE(ExactlyEquals(keys->UpdateCell(), Vector3::zero())) << "a shifted arrow only turns";
  input().KeyUp(KeyCode::RightArrow);
  input().KeyUp(KeyCode::LeftShift);
  // The arrow waits one frame, so shift is up when it is read, and it is held for a single frame,
  // so it gives a single step.
  input().KeyDown(KeyCode::UpArrow, 1);
  input().KeyUp(KeyCode::UpArrow, 2);
  RunFor(1.0f);
  EXPECT_TRUE(ExactlyEquals(keys->UpdateCell(), Vector3(0, 0, 1))) << keys->UpdateCell();
  EXPECT_TRUE(keys->swipeArmed) << "re-armed once no arrow is held";
}

TEST_F(CharacterMovementTest, CommandCodesMoveAndTurn) {
  Floor();
  Place(0, 2);
  Step();
  struct Case {
    int command;
    Vector3 cell;
    float yaw;
  };
  // One walker runs the commands in sequence, so each row starts where the last one ended: (0, 2),
  // (0, 3), (1, 3), (1, 2), then back to (0, 2). Codes 11 to 14 give the yaws of 1 to 4 without
  // moving, and 0, 5, 10 and 99 leave cell and yaw as they were.
  for (const Case& c : {Case{1, {0, 0, 3}, 0}, Case{4, {1, 0, 3}, 90}, Case{2, {1, 0, 2}, 180}, Case{3, {0, 0, 2}, 270},
                        Case{11, {0, 0, 2}, 0}, Case{14, {0, 0, 2}, 90}, Case{12, {0, 0, 2}, 180},
                        Case{13, {0, 0, 2}, 270}, Case{0, {0, 0, 2}, 270}, Case{5, {0, 0, 2}, 270},
                        Case{10, {0, 0, 2}, 270}, Case{99, {0, 0, 2}, 270}}) {
    walker->RunCommand(c.command);
    // Longer than a step with its settle hold, so no command arrives during the move before it.
    RunFor(0.7f);
    EXPECT_TRUE(ExactlyEquals(Cell(), c.cell)) << "command " << c.command << ": " << Cell();
    EXPECT_NEAR(Yaw(), c.yaw, 0.01f) << "command " << c.command;
  }
  // A zero direction faces left; a full-duration turn takes the whole step duration.
  walker->TurnTo(0, 0, 1);
  RunFor(0.5f);
  const int id = walker->TurnTo(true, 0, 0, 0);
  RunFor(0.45f);
  // Still turning at 0.45 s and finished by 0.55 s, which places the end near the 0.5 s of a step.
  EXPECT_TRUE(tween::IsTweening(id));
  RunFor(0.1f);
  EXPECT_NEAR(Yaw(), 270.0f, 0.01f);
}

}  // namespace
