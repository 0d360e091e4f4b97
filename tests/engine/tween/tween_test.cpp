/*
 * Drives tweens frame by frame through a real engine and reads the moved objects back, so the
 * order of phases in a frame is tested together with the arithmetic. A factory call takes the
 * start values and returns a handle that sets loops, delay, easing and callbacks; the following
 * steps then advance the tween until it completes, is cancelled or loses its target or owner.
 * Frame and leg lengths are mostly powers of two, which lets many checks compare floats exactly.
 * Changing the frame length would break both those checks and the frame counts.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/testing/engine_fixture.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/graphic.h"

using namespace engine;
namespace tw = engine::tween;

namespace {

// A power of two, so leg ends of 0.125 s fall exactly on frame boundaries.
constexpr float kDt = 1.0f / 64.0f;

// A bare graphic for the tests: it gives the alpha fade a color to change and serves as an owner
// component that can be destroyed apart from its object.
class TestImage : public Graphic {
  ENGINE_OBJECT(TestImage, Graphic)
};

// Starts one tween from inside the Update phase. The flag is needed because Update runs again in
// later frames, and each new tween would restart the motion from the current position.
class UpdateStarter : public MonoBehaviour {
  ENGINE_OBJECT(UpdateStarter, MonoBehaviour)
  bool launched = false;
  void Update() override {
    if (launched) return;
    launched = true;
    tw::MoveX(gameObject(), 1.0f, 0.25f);
  }
};

class TweenTest : public EngineFixture {
 protected:
  Ref<GameObject> Make(const std::string& name = "t", Vector3 position = {}) {
    auto go = GameObject::Create(name);
    go->transform()->set_position(position);
    return go;
  }
  static float X(const Ref<GameObject>& go) { return go->transform()->position().x; }
  // At the default length 8 frames are 0.125 s, 16 are 0.25 s and 64 are one second, which is how
  // the counts in the tests are chosen.
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
};

// Runs all the cases side by side in one engine, so it also shows that tweens with different loop
// settings do not disturb each other.
TEST_F(TweenTest, LoopModeAndCountDecideTheCompletionsTheirTimeAndTheFinalValue) {
  enum Mode { Once, PingPong, Repeat };
  struct Case {
    const char* name;
    Mode mode;
    int count;
    // A ping-pong count is a number of round trips, so 3 means 6 legs and an end on the start
    // value. A repeat count is a number of forward legs, ending on the target. Zero is endless for
    // ping-pong but a single run for repeat.
    int legs;  // -1: forever
    float finalX;
  };
  const std::vector<Case> cases = {
      {"once", Once, 0, 1, 1.0f},           {"ping-pong 1", PingPong, 1, 2, 0.0f},
      {"ping-pong 2", PingPong, 2, 4, 0.0f}, {"ping-pong 3", PingPong, 3, 6, 0.0f},
      {"ping-pong 0", PingPong, 0, -1, 0},  {"ping-pong -1", PingPong, -1, -1, 0},
      {"repeat 1", Repeat, 1, 1, 1.0f},     {"repeat 3", Repeat, 3, 3, 1.0f},
      {"repeat 0", Repeat, 0, 1, 1.0f},     {"repeat -1", Repeat, -1, -1, 0},
  };
  struct Run {
    Ref<GameObject> go;
    int id = 0;
    std::vector<double> completedAt;
  };
  // Sized once, before the loop: the completions keep references to the elements, and a vector
  // that grew later would leave them dangling.
  std::vector<Run> runs(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Run& run = runs[i];
    run.go = Make(cases[i].name);
    tw::Handle h = tw::MoveX(run.go, 1.0f, 0.125f);
    if (cases[i].mode == PingPong) h.SetLoopPingPong(cases[i].count);
    if (cases[i].mode == Repeat) h.SetRepeat(cases[i].count);
    h.SetOnComplete([&run] { run.completedAt.push_back(Time::timeAsDouble()); });
    run.id = h.Id();
  }
  // The longest finite case is 6 * 0.125 = 0.75 s, so the remaining time would expose a second
  // completion.
  Frames(128);  // 2 s
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Run& run = runs[i];
    if (c.legs < 0) {
      EXPECT_TRUE(run.completedAt.empty()) << c.name;
      EXPECT_TRUE(tw::IsTweening(run.id)) << c.name;
      // Where an endless tween stands after two seconds is left open; it only has to stay between
      // its two ends.
      EXPECT_GE(X(run.go), 0.0f) << c.name;
      EXPECT_LE(X(run.go), 1.0f) << c.name;
      continue;
    }
    ASSERT_EQ(run.completedAt.size(), 1u) << c.name;
    // Exact equality works because both 1/64 and 0.125 are exact in binary and the clock starts at
    // zero. Ping-pong 3 must complete at 0.75 s precisely.
    EXPECT_EQ(run.completedAt[0], 0.125 * c.legs) << c.name;
    EXPECT_EQ(X(run.go), c.finalX) << c.name;
    EXPECT_FALSE(tw::IsTweening(run.id)) << c.name;
  }
  // Only the endless cases are left: ping-pong 0, ping-pong -1 and repeat -1.
  EXPECT_EQ(tw::RunningCount(), 3);
}

TEST_F(TweenTest, TimeLeftAtTheEndOfALegCarriesIntoTheNext) {
  auto go = Make();
  int completions = 0;
  tw::MoveX(go, 1.0f, 0.1f).SetLoopPingPong(2).SetOnComplete([&] { ++completions; });
  // 0.13 s frames: each frame's leftover past a leg end must move the object on along the next leg.
  const std::vector<float> expected = {0.7f, 0.6f, 0.1f};
  // The tween time after the frames is 0.13, 0.26 and 0.39 s. That is 0.03 s into the second leg
  // (1 - 0.3), 0.06 s into the third (0.6) and 0.09 s into the fourth (1 - 0.9).
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    Step(0.13f);
    EXPECT_NEAR(X(go), expected[frame], 1e-5) << "after frame " << frame + 1;
    EXPECT_EQ(completions, 0) << "after frame " << frame + 1;
  }
  // At 0.52 s the four legs, 0.4 s in all, are over. The surplus is dropped and the exact start
  // value is written.
  Step(0.13f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(X(go), 0.0f);

  // The same tween at 60 Hz completes in the frame that reaches 0.4 s.
  auto paced = Make("paced");
  double completedAt = -1;
  const double start = Time::timeAsDouble();
  tw::MoveX(paced, 1.0f, 0.1f).SetLoopPingPong(2).SetOnComplete([&] { completedAt = Time::timeAsDouble() - start; });
  RunFor(1.0f, 1.0f / 60.0f);
  // The window is one frame wide. The small allowance below 0.4 is for the rounding of sixtieths
  // of a second.
  EXPECT_GE(completedAt, 0.4 - 1e-6);
  EXPECT_LT(completedAt, 0.4 + 1.0 / 60.0);

  // Several legs inside one frame still complete once, on the start value.
  auto burst = Make("burst");
  completions = 0;
  tw::MoveX(burst, 1.0f, 0.05f).SetLoopPingPong(2).SetOnComplete([&] { ++completions; });
  // The four legs need 0.2 s, so this frame crosses every leg end at once.
  Step(0.3f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(X(burst), 0.0f);
}

TEST_F(TweenTest, ZeroDurationEndsInItsFirstAdvanceAndEndlessZeroLegsTakeOneAFrame) {
  auto go = Make();
  int completions = 0;
  tw::MoveX(go, 5.0f, 0.0f).SetOnComplete([&] { ++completions; });
  Time::set_timeScale(0.0f);  // even a frame that advances no time ends it
  Step(kDt);
  EXPECT_EQ(X(go), 5.0f);
  EXPECT_EQ(completions, 1);
  Time::set_timeScale(1.0f);

  auto pingPong = Make("pp");
  // Legs without length use up no time, so carrying the leftover on would never end the loop.
  // Taking one leg a frame makes the position alternate between the two ends.
  tw::MoveX(pingPong, 1.0f, 0.0f).SetLoopPingPong(-1);
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    Step(kDt);
    seen.push_back(X(pingPong));
  }
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f, 1.0f, 0.0f}));
}

TEST_F(TweenTest, TimeScaleQuarterTakesFourTimesAsLong) {
  auto go = Make();
  bool done = false;
  tw::MoveX(go, 1.0f, 0.25f).SetOnComplete([&] { done = true; });
  Time::set_timeScale(0.25f);
  Step(kDt);  // the scale shows from the next frame's clock on
  // One frame at this scale is 0.25/64 s of tween time, and divided by the 0.25 s duration that is
  // 1/64 of the way.
  EXPECT_NEAR(X(go), 0.25f * kDt / 0.25f, 1e-6);
  Frames(62);
  EXPECT_FALSE(done) << "63 frames of 1/64 s at scale 0.25 are under 0.25 s of tween time";
  EXPECT_NEAR(X(go), 63.0f / 64.0f, 1e-5);
  // The 64th frame brings the tween time to exactly 0.25 s; at full scale 16 frames would have
  // been enough.
  Step(kDt);
  EXPECT_TRUE(done);
  EXPECT_EQ(X(go), 1.0f);
}

TEST_F(TweenTest, CancelNeverCompletes) {
  auto a = Make("a");
  auto b = Make("b");
  int completions = 0;
  auto count = [&] { ++completions; };
  const int byId = tw::MoveX(a, 1.0f, 0.125f).SetOnComplete(count).Id();
  tw::MoveY(b, 1.0f, 0.125f).SetOnComplete(count);
  tw::MoveZ(b, 1.0f, 0.125f).SetOnComplete(count);
  // Shares its object with the tween cancelled by id, so it shows that an id reaches one tween
  // only. It has no completion, which keeps the count at zero when it finishes.
  const int survivor = tw::MoveY(a, 1.0f, 0.125f).Id();
  Step(kDt);
  tw::Cancel(byId);
  // Cancelling by object removes both of its tweens, y and z.
  tw::Cancel(b);
  EXPECT_FALSE(tw::IsTweening(byId));
  EXPECT_FALSE(tw::IsTweening(b));
  EXPECT_TRUE(tw::IsTweening(survivor)) << "cancelling one tween or another object leaves the rest";
  const float frozen = X(a);
  Frames(16);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(X(a), frozen) << "a cancelled tween writes no more";
  EXPECT_EQ(a->transform()->position().y, 1.0f);

  tw::MoveX(a, 2.0f, 0.125f).SetOnComplete(count);
  // Without an argument the completions are dropped together with the tweens.
  tw::CancelAll();
  Frames(16);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tw::RunningCount(), 0);
}

TEST_F(TweenTest, CancelAllWithCompletionsRunsEachOnceInCreationOrderAndLeavesNothingRunning) {
  auto a = Make("a");
  auto b = Make("b");
  std::vector<std::string> order;
  tw::MoveX(a, 1.0f, 1.0f).SetOnComplete([&] {
    // The two digits are the flags for a and b. Both must be 0: the whole running set is emptied
    // before the first completion runs, including tweens whose completion is still to come.
    order.push_back("a:" + std::to_string(tw::IsTweening(a)) + std::to_string(tw::IsTweening(b)));
    tw::MoveX(a, 5.0f, 1.0f);  // started by a completion: cancelled too
  });
  tw::MoveX(b, 1.0f, 1.0f).SetOnComplete([&] {
    order.push_back("b");
    // Without that early emptying, this call would find the tweens again and run their completions
    // a second time.
    tw::CancelAll(true);  // a nested call finds nothing left to complete
  });
  Step(kDt);
  tw::CancelAll(true);
  EXPECT_EQ(order, (std::vector<std::string>{"a:00", "b"}));
  EXPECT_EQ(tw::RunningCount(), 0);
  // 80 frames are 1.25 s, longer than any tween here, so one left running would have shown itself
  // by moving or completing.
  Frames(80);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_LT(X(a), 1.0f) << "cancelled, not finished: no end value is written";
}

TEST_F(TweenTest, AFinishedTweenLeavesTheRunningSetBeforeItsCompletionRuns) {
  auto go = Make();
  auto other = Make("other");
  // Each flag starts at the opposite of what is expected, so a completion that never ran cannot
  // pass.
  bool tweeningInside = true, idTweeningInside = true, otherInside = false;
  int chained = 0;
  float xAtCompletion = -1;
  int firstId = 0;
  // The completion reads firstId by reference. It runs in a later frame, when the whole chain has
  // returned and the id is assigned.
  firstId = tw::MoveX(go, 1.0f, 0.125f)
                .SetOnComplete([&] {
                  tweeningInside = tw::IsTweening(go);
                  idTweeningInside = tw::IsTweening(firstId);
                  otherInside = tw::IsTweening(other);
                  xAtCompletion = X(go);
                  // The queued move: a new tween on the same object from inside the completion.
                  chained = tw::MoveX(go, 3.0f, 0.125f).Id();
                })
                .Id();
  tw::MoveX(other, 1.0f, 0.5f);
  Frames(8);
  EXPECT_FALSE(tweeningInside);
  EXPECT_FALSE(idTweeningInside);
  EXPECT_TRUE(otherInside);
  EXPECT_EQ(xAtCompletion, 1.0f) << "the exact end value is written before completing";
  ASSERT_GT(chained, firstId);
  EXPECT_TRUE(tw::IsTweening(go));
  // The chained tween takes its start, 1, from the finished one and first advances in the next
  // frame, so it needs these 8 frames in full.
  Frames(8);
  EXPECT_EQ(X(go), 3.0f);

  // With a second tween on the object, it still counts as tweening inside the first one's completion.
  auto both = Make("both");
  bool inside = false;
  tw::MoveX(both, 1.0f, 0.125f).SetOnComplete([&] { inside = tw::IsTweening(both); });
  tw::MoveY(both, 1.0f, 0.5f);
  Frames(8);
  EXPECT_TRUE(inside);
}

TEST_F(TweenTest, TweensEndingInOneFrameCompleteInCreationOrder) {
  std::vector<std::string> order;
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  tw::MoveX(a, 1.0f, 0.125f).SetOnComplete([&] { order.push_back("a"); });
  tw::MoveX(b, 1.0f, 0.0625f).SetOnComplete([&] { order.push_back("b"); });
  tw::Value(c, 0.0f, 1.0f, 0.01f, [](float) {}).SetOnComplete([&] { order.push_back("c"); });
  // The frame outlasts all three durations. By time c would end first, at 0.01 s, and a last, yet
  // the completions follow the order of creation.
  Step(0.25f);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenTest, TweensStartedInUpdateMoveThisFrameAndThoseStartedByTweenCallbacksFromTheNext) {
  auto go = Make();
  go->AddComponent<UpdateStarter>();
  Step(kDt);
  // The tween already has its first step, since tweens advance after Update in the same frame:
  // (1/64) / 0.25 = 0.0625.
  EXPECT_NEAR(X(go), kDt / 0.25f, 1e-6);

  auto fromUpdate = Make("fromUpdate");
  auto fromCompletion = Make("fromCompletion");
  bool started = false;
  // The value callback runs at every step, so the flag limits it to one new tween.
  tw::Value(go, 0.0f, 1.0f, 1.0f, [&](float) {
    if (started) return;
    started = true;
    tw::MoveX(fromUpdate, 1.0f, 0.125f);
  });
  // With no duration this ends in the very next step, so its completion starts a tween while the
  // others are being advanced.
  tw::MoveY(go, 1.0f, 0.0f).SetOnComplete([&] { tw::MoveX(fromCompletion, 1.0f, 0.125f); });
  Step(kDt);
  EXPECT_TRUE(tw::IsTweening(fromUpdate));
  EXPECT_TRUE(tw::IsTweening(fromCompletion));
  EXPECT_EQ(X(fromUpdate), 0.0f);
  EXPECT_EQ(X(fromCompletion), 0.0f);
  Step(kDt);
  // The first advance moves each by (1/64) / 0.125 = 0.125. The earlier zero shows that they got
  // no time in the frame that created them.
  EXPECT_EQ(X(fromUpdate), 0.125f);
  EXPECT_EQ(X(fromCompletion), 0.125f);
}

TEST_F(TweenTest, ADeadTargetOrOwnerDropsTheTweenSilently) {
  int completions = 0;
  auto count = [&] { ++completions; };

  auto target = Make("target");
  const int moveId = tw::MoveX(target, 1.0f, 0.125f).SetOnComplete(count).Id();

  auto holder = Make("holder");
  auto ownerComponent = holder->AddComponent<TestImage>();
  auto owned = Make("owned");
  // The owner ties the tween to a component on another object. The moved object and the holder
  // both live on, yet the loss of the component alone ends the tween.
  const int ownedId = tw::MoveX(owned, 1.0f, 0.125f).SetOwner(ownerComponent).SetOnComplete(count).Id();

  auto valueOwner = Make("valueOwner");
  int valueSteps = 0;
  // A value tween moves nothing itself; the object it is given only decides how long it may run.
  tw::Value(valueOwner, 0.0f, 1.0f, 0.125f, [&](float) { ++valueSteps; }).SetOnComplete(count);

  Step(kDt);
  Object::Destroy(target);
  Object::Destroy(ownerComponent);
  Object::Destroy(valueOwner);
  Step(kDt);  // destroyed at the end of this frame
  EXPECT_FALSE(tw::IsTweening(moveId));
  EXPECT_FALSE(tw::IsTweening(ownedId));
  const float ownedX = X(owned);
  const int stepsBefore = valueSteps;
  Frames(16);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(X(owned), ownedX) << "a dropped tween writes no more";
  EXPECT_EQ(valueSteps, stepsBefore);
  EXPECT_EQ(tw::RunningCount(), 0);

  // A target killed at once by another tween's callback in the same phase is never written again.
  auto victim = Make("victim");
  auto killer = Make("killer");
  // Created before the victim's tween, so its callback runs earlier in the phase and the victim is
  // already gone when the second tween's turn comes.
  tw::Value(killer, 0.0f, 1.0f, 0.125f, [&](float) { Object::DestroyImmediate(victim); });
  tw::MoveX(victim, 1.0f, 0.125f).SetOnComplete(count);
  Frames(16);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tw::RunningCount(), 0);
}

TEST_F(TweenTest, ACompletionGivenADeadArgumentIsSkippedButTheMotionFinishes) {
  auto go = Make();
  auto argHolder = Make("arg");
  int calls = 0;
  // The extra argument is handed to the completion. When it is dead only the call is left out; the
  // motion still writes its end value.
  tw::MoveX(go, 1.0f, 0.125f).SetOnComplete([&](Ref<Object>) { ++calls; }, argHolder);
  auto live = Make("live");
  Ref<Object> received;
  tw::MoveX(live, 1.0f, 0.125f).SetOnComplete([&](Ref<Object> arg) { received = arg; }, live);
  Object::Destroy(argHolder);
  Frames(8);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(X(go), 1.0f);
  // Compares identity: the completion receives the very object that was given, as a base
  // reference.
  EXPECT_TRUE(received == Ref<Object>(live));
}

TEST_F(TweenTest, AnInactiveTargetKeepsMovingAndCompletes) {
  auto go = Make();
  bool done = false;
  tw::MoveX(go, 1.0f, 0.125f).SetOnComplete([&] { done = true; });
  // Deactivating the object neither pauses nor cancels its tween: 4 of the 8 frames bring it half
  // way, as if it were active.
  go->SetActive(false);
  Frames(4);
  EXPECT_NEAR(X(go), 0.5f, 1e-6);
  Frames(4);
  EXPECT_TRUE(done);
  EXPECT_EQ(X(go), 1.0f);
}

TEST_F(TweenTest, OnASharedPropertyTheLaterTweenWins) {
  auto go = Make();
  tw::MoveX(go, 10.0f, 0.125f);
  // Both tweens write x in each frame, in creation order, so the second write is the one that
  // stays: -5 after frame 4, with no trace of the +5 written before it.
  tw::MoveX(go, -10.0f, 0.125f);
  for (int frame = 1; frame <= 8; ++frame) {
    Step(kDt);
    EXPECT_NEAR(X(go), -10.0f * frame / 8.0f, 1e-5) << "frame " << frame;
  }
  // A whole-vector move and a later single-axis move: the axis follows the later one, the rest the earlier.
  auto mixed = Make("mixed");
  // This writes all three axes every frame, and the later tween then puts its own y over that.
  tw::Move(mixed, {4, 4, 4}, 0.125f);
  tw::MoveY(mixed, -4.0f, 0.125f);
  Frames(8);
  EXPECT_TRUE(ExactlyEquals(mixed->transform()->position(), Vector3(4, -4, 4))) << mixed->transform()->position();
}

TEST_F(TweenTest, ATweenToTheCurrentValueRunsForItsDuration) {
  auto go = Make("settle", {2, 0, 0});
  bool done = false;
  // Start and target are equal, but there is no shortcut: code waiting for the completion still
  // gets it after the full 0.25 s, in the 16th frame.
  const int id = tw::Move(go, {2, 0, 0}, 0.25f).SetOnComplete([&] { done = true; }).Id();
  Frames(15);
  EXPECT_TRUE(tw::IsTweening(id));
  EXPECT_TRUE(tw::IsTweening(go));
  Step(kDt);
  EXPECT_TRUE(done);
  EXPECT_FALSE(tw::IsTweening(go));
}

TEST_F(TweenTest, IdsStartAboveZeroOnlyGrowAndStaleIdsAreIgnored) {
  auto go = Make();
  // A handle that belongs to no tween has the id -1, which no real tween can have, since ids start
  // above zero.
  EXPECT_EQ(tw::Handle().Id(), -1);
  const int first = tw::MoveX(go, 1.0f, 0.0625f).Id();
  EXPECT_GE(first, 1);
  tw::Cancel(first);
  const int second = tw::MoveX(go, 1.0f, 0.0625f).Id();
  Frames(4);  // second finishes
  const int third = tw::MoveY(go, 1.0f, 1.0f).Id();
  EXPECT_GT(second, first) << "a cancelled tween's id is not reused";
  EXPECT_GT(third, second) << "a finished tween's id is not reused";

  // Covers numbers below the range, a cancelled id, a finished id and one not yet given out.
  for (int stale : {0, -1, first, second, third + 1000}) {
    tw::Cancel(stale);
    EXPECT_FALSE(tw::IsTweening(stale)) << "id " << stale;
  }
  EXPECT_TRUE(tw::IsTweening(third)) << "stale cancels leave running tweens alone";

  // A finished tween's handle is inert: nothing it sets reaches the running tween.
  int completions = 0;
  // Building a handle from an id does not check that the tween is alive; the setters find nothing
  // to change and still return a handle, so the chain goes on.
  tw::Handle(second).SetOnComplete([&] { ++completions; }).SetEase(tw::EaseType::easeInCubic).SetLoopPingPong(3);
  Frames(64);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(go->transform()->position().y, 1.0f);
}

TEST_F(TweenTest, EulerTweensTakeTheShortestArcPerAxisAndLandExactly) {
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 target;
    // Angles read back between 0 and 360, so a target of -30 is expected as 330.
    Vector3 expectedEnd;  // as eulerAngles() reads it
  };
  const std::vector<Case> cases = {
      {"350 to 10 about y", {0, 350, 0}, {0, 10, 0}, {0, 10, 0}},
      {"10 to 350 about y", {0, 10, 0}, {0, 350, 0}, {0, 350, 0}},
      {"to a negative angle", {0, 30, 0}, {0, -30, 0}, {0, 330, 0}},
      {"x and z together", {20, 0, 340}, {340, 0, 20}, {340, 0, 20}},
  };
  for (const Case& c : cases) {
    auto go = Make(c.name);
    go->transform()->set_eulerAngles(c.start);
    tw::Rotate(go, c.target, 0.25f);
    Frames(8);
    const Vector3 half = go->transform()->eulerAngles();
    // The middle is half the signed shortest difference away from the start: 350 to 10 is +20,
    // giving 360, and 10 to 350 is -20, giving 0.
    const Vector3 mid{(c.start.x + Mathf::DeltaAngle(c.start.x, c.target.x) / 2),
                      (c.start.y + Mathf::DeltaAngle(c.start.y, c.target.y) / 2),
                      (c.start.z + Mathf::DeltaAngle(c.start.z, c.target.z) / 2)};
    // Compared as an angle difference because 360 and 0 are the same direction; a plain
    // subtraction would report an error of 360.
    EXPECT_NEAR(Mathf::DeltaAngle(half.x, mid.x), 0.0f, 1e-3) << c.name << " at half: " << half;
    EXPECT_NEAR(Mathf::DeltaAngle(half.y, mid.y), 0.0f, 1e-3) << c.name << " at half: " << half;
    EXPECT_NEAR(Mathf::DeltaAngle(half.z, mid.z), 0.0f, 1e-3) << c.name << " at half: " << half;
    Frames(8);
    // The end must be exact, so the target itself is written last and not a sum of start and
    // difference.
    EXPECT_TRUE(ExactlyEquals(go->transform()->eulerAngles(), c.expectedEnd)) << c.name << ": " << go->transform()->eulerAngles();
  }
  // 350 -> 10 passes through 0 at the middle, never through 180.
  auto spin = Make("spin");
  spin->transform()->set_eulerAngles({0, 350, 0});
  tw::RotateY(spin, 10.0f, 0.25f);
  for (int frame = 1; frame <= 16; ++frame) {
    Step(kDt);
    const float y = spin->transform()->eulerAngles().y;
    // The allowed arc wraps through zero, hence the "or": a tween going the long way would soon
    // read below 350 and above 10.
    EXPECT_TRUE(y >= 350.0f - 1e-3f || y <= 10.0f + 1e-3f) << "frame " << frame << ": y = " << y;
    if (frame == 8) {
      EXPECT_NEAR(Mathf::DeltaAngle(0.0f, y), 0.0f, 1e-3) << y;
    }
  }
  EXPECT_EQ(spin->transform()->eulerAngles().y, 10.0f);
}

TEST_F(TweenTest, LocalAndAxisRotationsUnderAParent) {
  auto parent = Make("parent");
  parent->transform()->set_eulerAngles({0, 90, 0});
  auto child = Make("child");
  child->transform()->SetParent(parent->transform());
  child->transform()->set_localEulerAngles({0, 350, 0});
  // The shortest arc from 350 to 20 is +30 in the parent's frame. At the end the world angle is
  // the parent's 90 plus 20, which is 110.
  tw::RotateLocal(child, {0, 20, 0}, 0.125f);
  Frames(8);
  EXPECT_EQ(child->transform()->localEulerAngles().y, 20.0f);
  EXPECT_EQ(child->transform()->eulerAngles().y, 110.0f);

  // A whole turn about the object's own forward axis, in the order of the sign given.
  auto wheel = Make("wheel");
  wheel->transform()->set_eulerAngles({0, 90, 0});
  // The angle here is an amount to turn and not a target. Taking the shortest arc would reduce
  // -360 to no motion at all.
  tw::RotateAround(wheel, Vector3::forward(), -360.0f, 0.25f);
  Frames(4);
  EXPECT_NEAR(Vector3::Distance(wheel->transform()->up(), Vector3(0, 0, -1)), 0.0f, 1e-5)
      << "a quarter of -360 about local forward (world +x) tips up to world -z: " << wheel->transform()->up();
  Frames(12);
  EXPECT_TRUE(ExactlyEquals(wheel->transform()->eulerAngles(), Vector3(0, 90, 0))) << wheel->transform()->eulerAngles();
}

TEST_F(TweenTest, SingleAxisAndLocalFormsLeaveTheOtherComponentsAlone) {
  auto parent = Make("parent", {10, 10, 10});
  // Each child starts at local (1, 2, 3) under a parent at (10, 10, 10), so at world (11, 12, 13).
  // The different numbers reveal a mix-up of axes or of local and world space.
  auto make = [&](const std::string& name) {
    auto go = Make(name);
    go->transform()->SetParent(parent->transform());
    go->transform()->set_localPosition({1, 2, 3});
    go->transform()->set_localScale({2, 2, 2});
    return go;
  };
  auto worldY = make("worldY");
  auto localX = make("localX");
  auto local = make("local");
  auto scaleZ = make("scaleZ");
  auto scale = make("scale");
  tw::MoveY(worldY, 0.0f, 0.125f);
  tw::MoveLocalX(localX, -1.0f, 0.125f);
  tw::MoveLocal(local, {0, 0, 0}, 0.125f);
  tw::ScaleZ(scaleZ, 5.0f, 0.125f);
  tw::Scale(scale, {1, 1, 1}, 0.125f);
  Frames(8);
  EXPECT_EQ(worldY->transform()->position(), Vector3(11, 0, 13));
  EXPECT_TRUE(ExactlyEquals(localX->transform()->localPosition(), Vector3(-1, 2, 3)));
  EXPECT_TRUE(ExactlyEquals(local->transform()->localPosition(), Vector3(0, 0, 0)));
  EXPECT_TRUE(ExactlyEquals(scaleZ->transform()->localScale(), Vector3(2, 2, 5)));
  EXPECT_TRUE(ExactlyEquals(scale->transform()->localScale(), Vector3(1, 1, 1)));
}

TEST_F(TweenTest, ValueTweensHandEveryStepsValueAndTheExactEnd) {
  auto go = Make();
  std::vector<float> seen;
  tw::Value(go, 2.0f, 4.0f, 0.125f, [&](float v) { seen.push_back(v); }).SetEase(tw::EaseType::easeInCubic);
  Frames(8);
  ASSERT_EQ(seen.size(), 8u);
  // The fourth of 8 steps is at time 0.5, where in-cubic gives 0.125 of the distance 2: 2.25.
  EXPECT_NEAR(seen[3], 2.0f + 2.0f * 0.125f, 1e-6) << "in-cubic at half way";
  EXPECT_EQ(seen.back(), 4.0f);

  // A ping-pong plays its way back in reverse and ends exactly on the start value.
  std::vector<float> back;
  tw::Value(go, 0.0f, 1.0f, 0.125f, [&](float v) { back.push_back(v); })
      .SetEase(tw::EaseType::easeInCubic)
      .SetLoopPingPong(1);
  Frames(16);
  ASSERT_EQ(back.size(), 16u);
  // The tenth step is 2 of 8 frames into the way back, so the forward curve is read at 0.75:
  // 0.75^3 = 0.421875. Easing the return as a motion of its own would give 1 - 0.25^3 instead.
  EXPECT_NEAR(back[9], 0.421875f, 1e-6) << "a quarter of the way back reads in-cubic at 0.75";
  EXPECT_EQ(back.back(), 0.0f);

  Color last;
  int colorSteps = 0;
  const Color from(1, 0, 0, 1), to(0, 0.5f, 1, 0);
  tw::Value(go, from, to, 0.125f, [&](Color c) {
    last = c;
    ++colorSteps;
  });
  Frames(4);
  // Each channel is blended by itself, alpha included: green goes from 0 to 0.5 and stands at 0.25
  // half way.
  EXPECT_EQ(last, Color(0.5f, 0.25f, 0.5f, 0.5f));
  Frames(4);
  EXPECT_TRUE(ExactlyEquals(last, to)) << last;
  EXPECT_EQ(colorSteps, 8);

  // SetOnUpdate replaces the callback; a mismatched kind is refused with a warning.
  float replaced = -1;
  tw::Value(go, 0.0f, 1.0f, 0.125f, nullptr).SetOnUpdate([&](float v) { replaced = v; });
  // The callback fails the test if it ever runs, so the refusal is checked by the later frames as
  // well as by the warning.
  tw::MoveX(go, 1.0f, 0.125f).SetOnUpdate([&](float) { FAIL() << "a move has no value callback"; });
  EXPECT_TRUE(log().Contains("SetOnUpdate", LogLevel::Warning));
  Frames(8);
  EXPECT_EQ(replaced, 1.0f);
}

TEST_F(TweenTest, AlphaFadesEveryGraphicOnTheObjectFromTheFirstOnesAlpha) {
  auto go = Make();
  auto first = go->AddComponent<TestImage>();
  auto second = go->AddComponent<TestImage>();
  first->color = Color(1, 1, 1, 0.5f);
  second->color = Color(0, 0, 0, 1.0f);
  auto child = Make("child");
  child->transform()->SetParent(go->transform());
  auto childImage = child->AddComponent<TestImage>();
  tw::Alpha(go, 0.0f, 0.125f);
  Frames(4);
  // Both start from the first graphic's 0.5 and read 0.25 half way. The second began at 1.0, so
  // from its own alpha it would stand at 0.5.
  EXPECT_FLOAT_EQ(first->color.a, 0.25f);
  EXPECT_FLOAT_EQ(second->color.a, 0.25f);
  EXPECT_EQ(second->color.r, 0.0f) << "only alpha changes";
  Frames(4);
  EXPECT_EQ(first->color.a, 0.0f);
  EXPECT_EQ(second->color.a, 0.0f);
  EXPECT_EQ(childImage->color.a, 1.0f) << "children are not the object's own graphics";
}

TEST_F(TweenTest, DelayHoldsTheStartAndCarriesItsLeftover) {
  auto go = Make();
  bool done = false;
  tw::MoveX(go, 1.0f, 0.125f).SetDelay(0.1f).SetOnComplete([&] { done = true; });
  go->transform()->set_position({7, 0, 0});  // start values were taken at the factory call
  Frames(6);                                 // 0.09375 s
  EXPECT_EQ(X(go), 7.0f) << "nothing is written during the delay";
  Step(kDt);  // 0.109375 s: 0.009375 s into the tween
  // Only the time past the delay counts, and the motion starts from the 0 taken at the call, not
  // from the 7 set since: 0.009375 / 0.125 = 0.075.
  EXPECT_NEAR(X(go), 0.009375f / 0.125f, 1e-5);
  // Delay and motion take 0.225 s together. After 14 frames it is 0.21875 s, just short; the 15th
  // makes it 0.234375 s.
  Frames(7);
  EXPECT_FALSE(done);
  Step(kDt);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheOtherTweensGoOn) {
  ExpectException("InvalidOperationException: update failed");
  ExpectException("ArgumentException: completion failed");
  auto go = Make();
  auto other = Make("other");
  // The update callback throws at its steps, and still the tween runs to its end and its
  // completion is called, as the second logged message shows.
  tw::Value(go, 0.0f, 1.0f, 0.125f, [](float) { throw InvalidOperationException("update failed"); })
      .SetOnComplete([] { throw ArgumentException("completion failed"); });
  bool otherDone = false;
  tw::MoveX(other, 1.0f, 0.125f).SetOnComplete([&] { otherDone = true; });
  Frames(8);
  EXPECT_TRUE(otherDone);
  EXPECT_EQ(X(other), 1.0f);
  EXPECT_TRUE(log().Contains("completion failed", LogLevel::Exception));
  EXPECT_EQ(tw::RunningCount(), 0);
}

TEST_F(TweenTest, FactoriesOnANoneOrDestroyedTargetThrow) {
  // An empty reference and a reference to a destroyed object raise different exceptions. In both
  // cases the factory throws before a tween is registered, so the running count stays at zero.
  EXPECT_THROW(tw::Move(Ref<GameObject>(), {1, 0, 0}, 1.0f), NullReferenceException);
  auto go = Make();
  Object::DestroyImmediate(go);
  EXPECT_THROW(tw::Value(go, 0.0f, 1.0f, 1.0f, [](float) {}), MissingReferenceException);
  EXPECT_EQ(tw::RunningCount(), 0);
}

TEST_F(TweenTest, EachEngineStartsWithNoTweens) {
  // Must come before the calls below: it shows that a new engine has no tween subsystem yet.
  // Queries and cancels have to cope with that and answer as for an empty set.
  EXPECT_EQ(Engine::Current().FindSubsystem<tw::TweenEngine>(), nullptr);
  EXPECT_EQ(tw::RunningCount(), 0);
  EXPECT_FALSE(tw::IsTweening(1));
  tw::Cancel(1);
  tw::CancelAll(true);
}

}  // namespace
