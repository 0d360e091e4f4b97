/*
 * Checks the scalar helpers where a plain implementation goes astray: ties in rounding, casts that
 * do not fit an int, zero, NaN, clamped ends and wrapping angles. Tables of input and expected
 * output feed the rounding and cast loops, and a failed row prints its input. EXPECT_EQ marks
 * results that must be exact, while EXPECT_FLOAT_EQ allows a few ulps.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, RoundHalvesToEven) {
  struct Case {
    float in;
    int out;
  };
  // Ties go to the even side: 2.5 gives 2 and 3.5 gives 4. 0.49999997f is the largest float below
  // 0.5; adding 0.5 to it in float rounds up to 1, so floor(x + 0.5) would return 1 where 0 is
  // due.
  const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},  {-0.5f, 0},       {-1.5f, -2},
                        {-2.5f, -2}, {40.5f, 40}, {41.5f, 42}, {2.51f, 3}, {0.49999997f, 0}, {-3.7f, -4}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << "RoundToInt(" << c.in << ")";
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << "Round(" << c.in << ")";
  }
  EXPECT_EQ(Mathf::RoundToInt(kNaN), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
}

TEST(Mathf, CastToIntTruncatesAndGivesIntMinOutOfRange) {
  struct Case {
    double in;
    int out;
  };
  // The range is judged after truncation: 2147483647.9 still fits as INT_MAX, while 2147483648.0
  // does not fit and gives INT_MIN.
  const Case cases[] = {
      {-3.7, -3},
      {3.7, 3},
      {-0.9, 0},
      {3e9, INT_MIN},
      {-3e9, INT_MIN},
      {std::numeric_limits<double>::quiet_NaN(), INT_MIN},
      {std::numeric_limits<double>::infinity(), INT_MIN},
      {-std::numeric_limits<double>::infinity(), INT_MIN},
      {2147483647.0, INT_MAX},
      {2147483647.9, INT_MAX},
      {2147483648.0, INT_MIN},
      {-2147483648.0, INT_MIN},
      {-2147483648.9, INT_MIN},  // truncates to INT_MIN, which is in range
      {-2147483649.0, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(CastToInt(c.in), c.out) << "CastToInt(" << c.in << ")";
  // The float overload: 2147483648.0f is the first float past INT_MAX.
  EXPECT_EQ(CastToInt(kNaN), INT_MIN);
  // 2147483520 is 2^31 - 128, the largest float below 2^31, so it must convert unchanged.
  EXPECT_EQ(CastToInt(2147483520.0f), 2147483520);
  EXPECT_EQ(CastToInt(2147483648.0f), INT_MIN);
  EXPECT_EQ(CastToInt(-3.7f), -3);
}

TEST(Mathf, FloorAndCeilToIntGoThroughTheCheckedCast) {
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
  EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
  EXPECT_EQ(Mathf::FloorToInt(kNaN), INT_MIN);
  EXPECT_EQ(Mathf::CeilToInt(1e10f), INT_MIN);
}

TEST(Mathf, SignIsOneForZero) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so a sign read from the sign bit would wrongly give -1
  // here.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Sign(1e-30f), 1.0f);
}

TEST(Mathf, LerpClampsTButLerpUnclampedDoesNot) {
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -0.5f), 0.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f) << "equal ends must not divide by zero";
}

TEST(Mathf, ClampBothOverloads) {
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp(2, 0, 3), 2);
  EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(0.3f), 0.3f);
}

TEST(Mathf, AbsOfIntMinThrowsLikeTheClassLibrary) {
  EXPECT_EQ(Mathf::Abs(-7), 7);
  EXPECT_EQ(Mathf::Abs(-0.25f), 0.25f);
  // The negation of INT_MIN is 2147483648, which does not fit an int, so the call has to throw.
  EXPECT_THROW(Mathf::Abs(INT_MIN), OverflowException);
}

TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f)) << "the tolerance scales with the operands";
  // A tolerance that only scaled would shrink to nothing beside zero, so a tiny fixed floor is
  // needed. It admits Epsilon but not 1e-40.
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
  EXPECT_FALSE(Mathf::Approximately(kNaN, kNaN));
}

TEST(Mathf, RepeatPingPongAndDeltaAngle) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(720.0f, 360.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
  // With length 2 the wave repeats after 4: 3 is on the way down and gives 4 - 3 = 1, while 5
  // wraps to 1 on the way up.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  // A half turn comes out as +180, not -180, and 540 wraps to the same half turn.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
  // 350 plus half of the 20 degree gap is 360; the result is not wrapped to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

TEST(Mathf, MoveTowardsLandsExactlyAndNeverOvershoots) {
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 4.0f), 6.0f);
  float v = 0.0f;
  // 0.1f is not exactly a tenth, so a running sum can miss 1. The last step must return the target
  // itself, and the steps after it must stay there.
  for (int i = 0; i < 20; ++i) v = Mathf::MoveTowards(v, 1.0f, 0.1f);
  EXPECT_EQ(v, 1.0f);
}

TEST(Mathf, SmoothStepClampsAndEases) {
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  // The easing is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Mathf, ConstantsAreSinglePrecision) {
  EXPECT_EQ(Mathf::PI, static_cast<float>(3.14159265358979323846));
  EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

}  // namespace
}  // namespace engine
