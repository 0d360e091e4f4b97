/*
 * Checks how timed slow motions and open-ended holds share the one global Time::timeScale. A test
 * starts either on the controller, runs frames and reads the scale, the tint's alpha and the log
 * of played clips. Blends and ends are measured with realtimeSinceStartup, because game time slows
 * along with the scale. Holds win: a hold ends a running slow motion and refuses new ones, and the
 * scale returns to 1 only when the last source lets go or Resume drops them all.
 */
#include "ui/time/time_scale_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/sound_manager.h"
#include "engine/audio/audio_log.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/ui/image.h"
#include "entities/effects/gameplay_effects.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

// A controller with one slow-motion clip and a resume clip, a sound manager that records them, and the
// overlay tint the timed slow motion shows.
class TimeScaleControllerTest : public GameFixture {
 protected:
  Ref<TimeScaleController> controller;
  Ref<Graphic> tint;

  void SetUp() override {
    GameFixture::SetUp();
    auto sound = GameObject::Create("Sound");
    sound->AddComponent<AudioSource>()->playOnAwake = false;
    sound->AddComponent<SoundManager>();
    auto effects = GameObject::Create("Effects")->AddComponent<GameplayEffects>();
    tint = GameObject::Create("Tint")->AddComponent<Image>();
    // Starts fully transparent, so alpha seen later was put there by a slow motion.
    tint->color = Color(1, 1, 1, 0);
    // The controller gets no reference to the tint; the test reaches it only through
    // GameplayEffects, so this link has to be in place before a slow motion starts.
    effects->overlayTint = tint;
    controller = GameObject::Create("TimeScale")->AddComponent<TimeScaleController>();
    controller->clips.Add(Clip("slow"));
    controller->resumeClip = Clip("resume");
    // Lets the new components start before a test calls the controller.
    Step();
  }

  Ref<AudioClip> Clip(const std::string& name) {
    return Ref<AudioClip>(dynamic_cast<AudioClip*>(&engine().AdoptAsset(std::make_unique<AudioClip>(name, 0.5f))));
  }
  // A running total for the named clip, so a test that plays it repeatedly has to subtract an
  // earlier count.
  static int Shots(const std::string& clip) { return AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, clip); }
  static float Scale() { return Time::timeScale(); }
  static float Now() { return Time::realtimeSinceStartup(); }
  // Long enough in real time for any tint fade (0.25 s of game time even at the slowest scale).
  void SettleTint() { RunFor(1.5f); }
};

TEST_F(TimeScaleControllerTest, SlowMotionBlendsInRealTimeAndEndsExactlyInTheFrameAfterItsEnd) {
  const float start = Now();
  controller->StartSlowMotion(0.25f, 1.0f);
  EXPECT_EQ(Shots("slow"), 1);
  Step();
  EXPECT_LT(Scale(), 1.0f);
  EXPECT_GT(Scale(), 0.25f) << "it blends, it does not jump";
  // Real time, not the slowed game time, paces the blend: it lands on the target within 0.5 s of frames.
  RunUntil([&] { return Now() - start >= 0.5f; }, 1.0f);
  // Compared exactly: the blend must finish by setting the target, not by creeping close to it.
  EXPECT_EQ(Scale(), 0.25f);
  float tintShown = 0.0f;
  // The last Step of this loop enters the first frame later than start + 1.0, so the checks after
  // it see that one frame. A blend back to normal would still be below 1 there.
  while (Now() <= start + 1.0f) {
    EXPECT_EQ(Scale(), 0.25f) << "still slow at real time " << Now();
    tintShown = std::max(tintShown, tint->color.a);
    Step();
  }
  EXPECT_FLOAT_EQ(tintShown, 0.75f) << "the tint was up";
  EXPECT_EQ(Scale(), 1.0f) << "no second blend after the end: exactly 1 in the first frame past it";
  EXPECT_FALSE(controller->timedActive);
  SettleTint();
  EXPECT_FLOAT_EQ(tint->color.a, 0.0f) << "the end hides the tint";
}

TEST_F(TimeScaleControllerTest, ADurationOfZeroLastsOneSecondAndASecondRequestReplacesTheEnd) {
  struct Case {
    float first;
    float second;  // < 0: none
    float expectedEnd;
  };
  // A first duration of 0 becomes 1 s, and 2 s is taken as given. In the last case 0.5 s follows 3
  // s and the end moves forward to 0.5 s, so the newer request wins even when it is shorter; the
  // durations are neither added nor compared.
  for (const Case& c : {Case{0.0f, -1.0f, 1.0f}, Case{2.0f, -1.0f, 2.0f}, Case{3.0f, 0.5f, 0.5f}}) {
    const float start = Now();
    controller->StartSlowMotion(0.25f, c.first);
    if (c.second >= 0.0f) controller->StartSlowMotion(0.5f, c.second);
    EXPECT_FLOAT_EQ(controller->timedEnd - start, c.expectedEnd) << "duration " << c.first;
    ASSERT_TRUE(RunUntil([] { return Scale() == 1.0f; }, c.expectedEnd + 1.0f));
    EXPECT_GT(Now() - start, c.expectedEnd) << "duration " << c.first;
    // With the line before, this brackets the end: for 0.5 s the scale may be back at 1 only after
    // 0.5 s, but less than two frames later.
    EXPECT_LT(Now() - start, c.expectedEnd + 2 * kFrame) << "duration " << c.first;
  }
}

TEST_F(TimeScaleControllerTest, AHoldDuringSlowMotionEndsItHidesItsTintAndRefusesNewOnes) {
  controller->StartSlowMotion(0.5f, 1.0f);
  // Past the 0.5 s blend but short of the 1 s end, so the hold interrupts a slow motion that is
  // fully in, with its tint up.
  RunFor(0.6f);
  ASSERT_FLOAT_EQ(tint->color.a, 0.75f);
  const float pausedAt = Now();
  controller->Pause();
  EXPECT_EQ(Shots("slow"), 2) << "the hold plays a clip too";
  Step();
  EXPECT_GT(Scale(), 0.25f) << "the hold blends";
  RunUntil([&] { return Now() - pausedAt >= 0.5f; }, 1.0f);
  EXPECT_EQ(Scale(), 0.25f) << "the hold lands within blendTime of real time";
  // This wait also carries the clock well past the 1 s at which the slow motion was due to end, so
  // the scale check below would catch an end that still fired.
  SettleTint();
  EXPECT_FLOAT_EQ(tint->color.a, 0.0f) << "a hold that ends a slow motion takes its tint away";
  EXPECT_EQ(Scale(), 0.25f) << "the slow motion's end no longer fires";

  // Asks for 0.5 while the hold sits at 0.25, so an accepted request would show up in targetScale.
  controller->StartSlowMotion(0.5f, 1.0f);
  Step();
  EXPECT_EQ(Shots("slow"), 2) << "refused while held: no sound";
  EXPECT_FLOAT_EQ(tint->color.a, 0.0f) << "refused while held: no tint";
  EXPECT_EQ(controller->targetScale, 0.25f);
}

TEST_F(TimeScaleControllerTest, OverlappingHoldsReleaseInEitherOrder) {
  // Only the addresses of these two matter: they are the keys that tell one hold from another.
  int a = 0;
  int b = 0;
  for (bool aFirst : {true, false}) {
    controller->Hold(&a);
    controller->Hold(&b);
    controller->Hold(&a);  // counts once
    ASSERT_TRUE(RunUntil([] { return Scale() == 0.25f; }, 1.0f));
    // Sources a and b are held, a once despite two calls. Releasing a twice must leave b's hold
    // alone; a bare counter would go from 2 to 0 here and let the scale rise.
    controller->Release(aFirst ? &a : &b);
    controller->Release(aFirst ? &a : &b);  // a source with nothing held changes nothing
    // Longer than a blend, so a resume begun by mistake would have reached 1 by now.
    RunFor(1.0f);
    EXPECT_EQ(Scale(), 0.25f) << "one hold is left (" << (aFirst ? "a" : "b") << " released first)";
    EXPECT_TRUE(controller->isPaused);
    const int resumes = Shots("resume");
    controller->Release(aFirst ? &b : &a);
    EXPECT_EQ(Shots("resume"), resumes + 1);
    ASSERT_TRUE(RunUntil([] { return Scale() == 1.0f; }, 1.0f)) << (aFirst ? "a" : "b") << " first";
    EXPECT_FALSE(controller->isPaused);
  }
}

TEST_F(TimeScaleControllerTest, ResumeEndsEveryHoldAndTogglePauseHoldsThenReleases) {
  int a = 0;
  controller->Hold(&a);
  // Pause adds a hold of its own beside a's, so Resume has two to drop at once.
  controller->Pause();
  controller->Resume();
  EXPECT_FALSE(controller->isPaused);
  EXPECT_EQ(controller->targetScale, 1.0f);
  controller->Release(&a);
  EXPECT_EQ(Shots("resume"), 1) << "the hold Resume ended is not released twice";

  controller->TogglePause();
  EXPECT_TRUE(controller->pauseToggle);
  ASSERT_TRUE(RunUntil([] { return Scale() == 0.25f; }, 1.0f));
  controller->TogglePause();
  EXPECT_FALSE(controller->pauseToggle);
  ASSERT_TRUE(RunUntil([] { return Scale() == 1.0f; }, 1.0f));
}

TEST_F(TimeScaleControllerTest, ABlendTimeOfZeroOrLessJumpsToTheTarget) {
  // Neither value can serve as the length of a blend: zero leaves nothing to divide by, and a
  // negative one would run it backwards. Both must reach the target in a single Step.
  for (float blend : {0.0f, -1.0f}) {
    controller->blendTime = blend;
    controller->Pause();
    Step();
    EXPECT_EQ(Scale(), 0.25f) << "blend time " << blend;
    controller->Resume();
    Step();
    EXPECT_EQ(Scale(), 1.0f) << "blend time " << blend;
  }
}

TEST_F(TimeScaleControllerTest, NextClipNeverRepeatsTheLastAndWithoutClipsPlaysNothing) {
  controller->clips = {Clip("a"), Clip("b"), Clip("c")};
  controller->clipIndex = 0;
  // The expected order reads each draw as a step on from the last index, wrapping at three: 0+1
  // gives b, 1+1 gives c, 2+2 wraps to 1 for b, and 1+2 wraps to 0 for a. A step of 1 or 2 cannot
  // land on the same clip.
  Random::ScriptForTests({1, 1, 2, 2});
  std::vector<std::string> played;
  for (int i = 0; i < 4; ++i) played.push_back(controller->NextClip()->name());
  EXPECT_EQ(played, (std::vector<std::string>{"b", "c", "b", "a"}));

  // With a single clip there is nothing else to choose, so it repeats and the result is not null.
  controller->clips = {Clip("only")};
  EXPECT_EQ(controller->NextClip()->name(), "only");
  EXPECT_EQ(controller->NextClip()->name(), "only");

  controller->clips.Clear();
  controller->resumeClip = Ref<AudioClip>();
  const int shots = AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot);
  EXPECT_TRUE(controller->NextClip() == nullptr);
  // Goes through each trigger that plays a clip elsewhere in these tests: slow motion, hold,
  // resume and the K key.
  controller->StartSlowMotion(0.25f, 1.0f);
  controller->Pause();
  controller->Resume();
  input().PressKey(KeyCode::K);
  RunFor(0.1f);
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot), shots) << "no clips, no sound, no error";
}

TEST_F(TimeScaleControllerTest, TheKKeyPlaysTheNextClip) {
  input().PressKey(KeyCode::K);
  RunFor(0.1f);
  EXPECT_EQ(Shots("slow"), 1);
  EXPECT_EQ(Scale(), 1.0f) << "a sound, not a slow motion";
}

TEST_F(TimeScaleControllerTest, TheScaleIsNormalAtOnceWhenTheControllerGoes) {
  controller->Pause();
  RunFor(0.6f);
  ASSERT_EQ(Scale(), 0.25f);
  // Destroyed while its hold keeps the scale at 0.25. The scale is global and outlives the
  // controller, so without a reset the game would stay slow.
  Object::Destroy(controller->gameObject());
  Step();
  EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
