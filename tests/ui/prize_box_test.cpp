// The boxed prize: how it pops in, shakes harder with every tap, opens on the last one and goes back to
// rest for the next draw.
#include "ui/prize/prize_box.h"

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "prize_scene.h"

using namespace engine;

namespace {

// Both helpers read values local to the box, because the parts are its children: its place on the
// screen, its shake and its own scale do not enter the expected numbers.
class PrizeBoxTest : public PrizeScene {
 protected:
  static float LocalY(const Ref<GameObject>& part) { return part->transform()->localPosition().y; }
  static Vector3 ScaleOfPart(const Ref<GameObject>& part) { return part->transform()->localScale(); }
};

TEST_F(PrizeBoxTest, BeginPopsTheBoxInAndLetsItBreatheWhileItWaits) {
  box->Hide();
  box->Begin(6);
  EXPECT_EQ(box->tapsLeft, 6);
  EXPECT_EQ(OneShots("Audio/box_start"), 1);
  EXPECT_TRUE(box->idleObject->activeSelf());
  EXPECT_TRUE(box->idleEffect->isPlaying());
  RunFor(0.5f);
  // The peak is taken from the frames themselves: 0.5 s in gives the first sample, and each
  // further frame is compared until no tween runs on the box.
  float largest = ScaleOf(box->gameObject());
  while (tween::IsTweening(box->gameObject())) {
    Step();
    largest = std::max(largest, ScaleOf(box->gameObject()));
  }
  EXPECT_NEAR(largest, 1.2f, 1e-3f) << "one breath up to 1.2";
  EXPECT_FLOAT_EQ(ScaleOf(box->gameObject()), 1.0f) << "and back";
}

TEST_F(PrizeBoxTest, EveryTapButTheLastShakesHarderAndTheLastOpensTheBox) {
  const Vector3 rest = box->restPosition;
  box->Begin(4);
  RunFor(1.0f);
  // The amplitude starts at 10 and gains 0.5 with each shaking tap, so the three taps shake by 10,
  // 10.5 and 11, and 11.5 is left for a next one.
  for (int tap = 1; tap <= 3; ++tap) {
    const float amplitude = 10.0f + 0.5f * static_cast<float>(tap - 1);
    // The clip, then the offsets: the script's extremes are clamped to the amplitude.
    Random::ScriptForTests({1, 1e6, -1e6});
    box->Tap();
    const tween::Tween* shake = RunningTween(box->shakeTween);
    ASSERT_NE(shake, nullptr) << "tap " << tap;
    EXPECT_FLOAT_EQ(shake->to.x, rest.x + amplitude) << "tap " << tap;
    EXPECT_FLOAT_EQ(shake->to.y, rest.y - amplitude) << "tap " << tap;
    EXPECT_EQ(OneShots("Audio/tap_b"), tap);
    RunFor(0.5f);
    EXPECT_EQ(box->transform()->localPosition(), rest) << "tap " << tap << ": the box settles back at rest";
  }
  EXPECT_FLOAT_EQ(box->shakeAmplitude, 11.5f);
  EXPECT_EQ(OneShots("Audio/box_open"), 0);

  box->Tap();
  EXPECT_EQ(OneShots("Audio/box_open"), 1);
  EXPECT_TRUE(box->openBurst->isPlaying());
  EXPECT_FALSE(box->idleObject->activeSelf());
  EXPECT_FALSE(box->idleEffect->isPlaying());
  // 0.9 s and then 0.2 s more put the two checks on either side of the one-second opening.
  RunFor(0.9f);
  EXPECT_EQ(OneShots("Audio/box_prize"), 0) << "the opening takes its whole second";
  RunFor(0.2f);
  EXPECT_EQ(OneShots("Audio/box_prize"), 1);
  EXPECT_FLOAT_EQ(LocalY(box->topPart), 400.0f);
  EXPECT_FLOAT_EQ(LocalY(box->bottomPart), -50.0f);
  EXPECT_FLOAT_EQ(LocalY(box->beamPart), 0.0f);
  EXPECT_FLOAT_EQ(ScaleOfPart(box->beamPart).y, 145.0f);
  EXPECT_TRUE(box->glowPart->activeSelf());
  EXPECT_EQ(ScaleOfPart(box->glowPart), Vector3::one());
  EXPECT_EQ(ScaleOfPart(box->coverPart), Vector3::zero());

  // Both tap clips are summed, as this tap has no scripted clip; the 3 are the shaking taps before
  // the opening.
  box->Tap();
  EXPECT_EQ(OneShots("Audio/tap_a") + OneShots("Audio/tap_b"), 3) << "a tap on the open box does nothing";
  EXPECT_EQ(OneShots("Audio/box_open"), 1);
  EXPECT_FLOAT_EQ(box->shakeAmplitude, 11.5f);
}

TEST_F(PrizeBoxTest, HidePutsThePartsBackAtRestButTheShakeKeepsGrowing) {
  box->Begin(2);
  // With a count of 2 the first tap shakes and the second opens, so the amplitude grows once, from
  // 10 to 10.5.
  box->Tap();
  box->Tap();
  RunFor(1.2f);
  box->Hide();
  EXPECT_FLOAT_EQ(LocalY(box->topPart), 204.0f);
  EXPECT_FLOAT_EQ(LocalY(box->beamPart), 202.0f);
  // The scene gives its parts positions but no scales, so the scales expected here and below are
  // put there by the box itself.
  EXPECT_EQ(ScaleOfPart(box->beamPart), Vector3(45.0f, 25.0f, 2.2f));
  EXPECT_FLOAT_EQ(LocalY(box->bottomPart), 170.0f);
  EXPECT_FALSE(box->glowPart->activeSelf());
  EXPECT_EQ(ScaleOfPart(box->glowPart), Vector3::zero());
  EXPECT_EQ(ScaleOfPart(box->coverPart), Vector3(15.0f, 15.0f, 15.0f));
  EXPECT_EQ(ScaleOfPart(box->gameObject()), Vector3::zero());
  EXPECT_FLOAT_EQ(box->shakeAmplitude, 10.5f) << "the amplitude grows across draws";
}

}  // namespace
