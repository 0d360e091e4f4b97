/*
 * Checks the easing function as a plain mapping from a kind number and a time between 0 and 1 to a
 * progress value, with no engine running. Some kinds are compared with values from their closed
 * formulas; the rest follow by symmetry, the out-kinds as mirrors and most in-out kinds as two
 * halves of an in-kind. A wrong in-kind can therefore make its out and in-out comparisons fail
 * too. The end points are checked for the whole range of numbers.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace engine::tween;

namespace {

// The kind is a plain int, as the easing function takes it, so tables can be walked by number. The
// expected value is a double, to keep its own rounding far below the tolerance.
struct EaseCase {
  int type;
  float t;
  double expected;
};

constexpr double kTolerance = 1e-6;

TEST(EaseTest, KindsTheGameSetsMatchTheClosedFormsAtTheQuarterPoints) {
  // Worked values: out-cubic at 0.25 is 1 - 0.75^3 = 0.578125, and in-out-cubic there is 4 *
  // 0.25^3 = 0.0625. Out-bounce at 0.25 is still on its first arc, 7.5625 * t^2; at 0.5 it is on
  // the second.
  const std::vector<EaseCase> cases = {
      {EaseType::linear, 0.0f, 0.0},          {EaseType::linear, 0.25f, 0.25},
      {EaseType::linear, 0.5f, 0.5},          {EaseType::linear, 1.0f, 1.0},
      {EaseType::easeInCubic, 0.0f, 0.0},     {EaseType::easeInCubic, 0.25f, 0.015625},
      {EaseType::easeInCubic, 0.5f, 0.125},   {EaseType::easeInCubic, 1.0f, 1.0},
      {EaseType::easeOutCubic, 0.0f, 0.0},    {EaseType::easeOutCubic, 0.25f, 0.578125},
      {EaseType::easeOutCubic, 0.5f, 0.875},  {EaseType::easeOutCubic, 1.0f, 1.0},
      {EaseType::easeInOutCubic, 0.0f, 0.0},  {EaseType::easeInOutCubic, 0.25f, 0.0625},
      {EaseType::easeInOutCubic, 0.5f, 0.5},  {EaseType::easeInOutCubic, 1.0f, 1.0},
      {EaseType::easeInOutCirc, 0.0f, 0.0},   {EaseType::easeInOutCirc, 0.25f, 0.5 * (1.0 - std::sqrt(0.75))},
      {EaseType::easeInOutCirc, 0.5f, 0.5},   {EaseType::easeInOutCirc, 1.0f, 1.0},
      {EaseType::easeOutBounce, 0.0f, 0.0},   {EaseType::easeOutBounce, 0.25f, 7.5625 * 0.0625},
      {EaseType::easeOutBounce, 0.5f, 0.765625}, {EaseType::easeOutBounce, 1.0f, 1.0},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(Ease(c.type, c.t), c.expected, kTolerance) << "kind " << c.type << " at t = " << c.t;
  // The numbers themselves are what the game passes.
  EXPECT_EQ(EaseType::easeInCubic, 5);
  EXPECT_EQ(EaseType::easeInOutCirc, 22);
  EXPECT_EQ(EaseType::easeOutBounce, 24);
}

TEST(EaseTest, NotUsedAndUnknownNumbersRunLinear) {
  // Compared exactly, since linear must hand back the time it was given without any arithmetic. 32
  // is the first number past the known kinds.
  for (int type : {0, -1, 32, 1000})
    for (float t : {0.0f, 0.3f, 0.8f, 1.0f}) EXPECT_EQ(Ease(type, t), t) << "kind " << type << " at t = " << t;
}

TEST(EaseTest, EveryKindStartsAtZeroAndEndsAtOne) {
  for (int type = 0; type <= 31; ++type) {
    EXPECT_NEAR(Ease(type, 0.0f), 0.0, kTolerance) << "kind " << type;
    EXPECT_NEAR(Ease(type, 1.0f), 1.0, kTolerance) << "kind " << type;
  }
}

// Pins the customary numbering of the other kinds: each in-kind by a value, each out-kind as the mirror
// of its in-kind, each in-out kind as the in-kind at double speed over its first half.
TEST(EaseTest, TheOtherKindsCarryTheirCustomaryNumbers) {
  // In-bounce at 0.5 is 1 - 0.765625, the mirror of the out-bounce value above. In-out back and
  // in-out elastic need values of their own: half of in-back at 0.5 would be about -0.0438, while
  // in-out back gives about -0.0997 at 0.25.
  const std::vector<EaseCase> inKinds = {
      {EaseType::easeInQuad, 0.5f, 0.25},
      {EaseType::easeInQuart, 0.5f, 0.0625},
      {EaseType::easeInQuint, 0.5f, 0.03125},
      {EaseType::easeInSine, 0.5f, 1.0 - std::cos(std::acos(-1.0) / 4.0)},
      {EaseType::easeInExpo, 0.5f, 0.03125},
      {EaseType::easeInCirc, 0.5f, 1.0 - std::sqrt(0.75)},
      {EaseType::easeInBounce, 0.5f, 0.234375},
      {EaseType::easeInBack, 0.5f, -0.0876975},
      {EaseType::easeInElastic, 0.5f, -0.015625},
      {EaseType::easeInOutBack, 0.25f, -0.09968184375},
      {EaseType::easeInOutElastic, 0.25f, 0.0119694444},
  };
  for (const EaseCase& c : inKinds)
    EXPECT_NEAR(Ease(c.type, c.t), c.expected, kTolerance) << "kind " << c.type << " at t = " << c.t;

  const std::vector<std::pair<int, int>> inOut = {
      {EaseType::easeInQuad, EaseType::easeOutQuad},   {EaseType::easeInCubic, EaseType::easeOutCubic},
      {EaseType::easeInQuart, EaseType::easeOutQuart}, {EaseType::easeInQuint, EaseType::easeOutQuint},
      {EaseType::easeInSine, EaseType::easeOutSine},   {EaseType::easeInExpo, EaseType::easeOutExpo},
      {EaseType::easeInCirc, EaseType::easeOutCirc},   {EaseType::easeInBounce, EaseType::easeOutBounce},
      {EaseType::easeInBack, EaseType::easeOutBack},   {EaseType::easeInElastic, EaseType::easeOutElastic},
  };
  // The tolerance is wider than elsewhere because two float results, and the rounding of 1 - t,
  // meet in one comparison.
  for (auto [in, out] : inOut)
    for (float t : {0.1f, 0.25f, 0.6f})
      EXPECT_NEAR(Ease(out, t), 1.0 - Ease(in, 1.0f - t), 1e-5) << "kinds " << in << "/" << out << " at t = " << t;

  const std::vector<std::pair<int, int>> inThenInOut = {
      {EaseType::easeInQuad, EaseType::easeInOutQuad},   {EaseType::easeInCubic, EaseType::easeInOutCubic},
      {EaseType::easeInQuart, EaseType::easeInOutQuart}, {EaseType::easeInQuint, EaseType::easeInOutQuint},
      {EaseType::easeInSine, EaseType::easeInOutSine},   {EaseType::easeInExpo, EaseType::easeInOutExpo},
      {EaseType::easeInCirc, EaseType::easeInOutCirc},   {EaseType::easeInBounce, EaseType::easeInOutBounce},
  };
  // Both times lie below one half, so 2t stays in range. For in-out quad, 0.3 gives 0.6^2 / 2 =
  // 0.18, and the mirrored time 0.7 gives 0.82.
  for (auto [in, inOutKind] : inThenInOut)
    for (float t : {0.1f, 0.3f}) {
      EXPECT_NEAR(Ease(inOutKind, t), Ease(in, 2.0f * t) / 2.0, 1e-5) << "kinds " << in << "/" << inOutKind;
      EXPECT_NEAR(Ease(inOutKind, 1.0f - t), 1.0 - Ease(in, 2.0f * t) / 2.0, 1e-5) << "kinds " << in << "/" << inOutKind;
    }
}

// Callers must not assume results between 0 and 1. In-back dips to about -0.08 at 0.3, and
// out-back, its mirror, reaches about 1.08 at 0.7.
TEST(EaseTest, BackAndElasticKindsOvershoot) {
  EXPECT_LT(Ease(EaseType::easeInBack, 0.3f), 0.0f);
  EXPECT_GT(Ease(EaseType::easeOutBack, 0.7f), 1.0f);
  EXPECT_GT(Ease(EaseType::easeOutElastic, 0.1f), 1.0f);
}

}  // namespace
