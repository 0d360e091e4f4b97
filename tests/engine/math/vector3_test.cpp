/*
 * Checks the three-component vector: comparison, arithmetic, products, length, movement and
 * printing. Inputs are mostly chosen so that the results can be compared with ExactlyEquals, which
 * would expose an error that the tolerant operator== hides. The stream output is tested too,
 * because failure messages depend on it to show small differences.
 */
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

TEST(Vector3, EqualityIsApproximateAndExactlyEqualsIsNot) {
  const Vector3 a{1.0f, 2.0f, 3.0f};
  const Vector3 close{1.0f, 2.0f, 3.0f + 5e-6f};  // squared distance ~2.5e-11
  const Vector3 apart{1.0f, 2.0f, 3.0f + 2e-5f};  // squared distance ~4e-10
  EXPECT_TRUE(a == close);
  EXPECT_FALSE(a != close);
  EXPECT_FALSE(ExactlyEquals(a, close));
  EXPECT_FALSE(a == apart);
  EXPECT_TRUE(a != apart);
  EXPECT_TRUE(ExactlyEquals(a, Vector3(1.0f, 2.0f, 3.0f)));
}

TEST(Vector3, ArithmeticOperators) {
  // These components are whole numbers or halves, which floats hold exactly, so sums and products
  // carry no rounding.
  const Vector3 a{1.0f, -2.0f, 3.0f};
  const Vector3 b{0.5f, 4.0f, -1.0f};
  EXPECT_TRUE(ExactlyEquals(a + b, {1.5f, 2.0f, 2.0f}));
  EXPECT_TRUE(ExactlyEquals(a - b, {0.5f, -6.0f, 4.0f}));
  EXPECT_TRUE(ExactlyEquals(-a, {-1.0f, 2.0f, -3.0f}));
  EXPECT_TRUE(ExactlyEquals(a * 2.0f, {2.0f, -4.0f, 6.0f}));
  EXPECT_TRUE(ExactlyEquals(2.0f * a, a * 2.0f));
  EXPECT_TRUE(ExactlyEquals(a / 2.0f, {0.5f, -1.0f, 1.5f}));
  Vector3 c = a;
  // Adding b and then taking a away must leave exactly b, so both operators have to change c in
  // place.
  c += b;
  c -= a;
  EXPECT_TRUE(ExactlyEquals(c, b));
  EXPECT_TRUE(ExactlyEquals(Vector3::Scale(a, b), {0.5f, -8.0f, -3.0f}));
  EXPECT_EQ(Vector3::Dot(a, b), 0.5f - 8.0f - 3.0f);
  EXPECT_TRUE(ExactlyEquals(Vector3(7.0f, 8.0f), {7.0f, 8.0f, 0.0f})) << "z defaults to 0";
}

TEST(Vector3, CrossIsLeftHandedLikeTheEngineAxes) {
  EXPECT_TRUE(ExactlyEquals(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
  EXPECT_TRUE(ExactlyEquals(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
  EXPECT_TRUE(ExactlyEquals(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up()));
  // Swapping the operands negates the product: right cross up is forward, so up cross right is
  // back.
  EXPECT_TRUE(ExactlyEquals(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back()));
}

TEST(Vector3, MagnitudeAndNormalized) {
  const Vector3 v{3.0f, 4.0f, 0.0f};
  EXPECT_EQ(v.sqrMagnitude(), 25.0f);
  EXPECT_EQ(v.magnitude(), 5.0f);
  EXPECT_TRUE(ExactlyEquals(v.normalized(), {0.6f, 0.8f, 0.0f}));
  EXPECT_TRUE(ExactlyEquals(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero())) << "below 1e-5 normalises to zero";
  EXPECT_TRUE(ExactlyEquals(Vector3::zero().normalized(), Vector3::zero()));
  EXPECT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
  // A zero vector has no direction, so the angle is defined as 0 and not left to a division by
  // zero.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0.0f);
}

TEST(Vector3, LerpClampsT) {
  const Vector3 a{0.0f, 0.0f, 0.0f};
  const Vector3 b{10.0f, -10.0f, 4.0f};
  EXPECT_TRUE(ExactlyEquals(Vector3::Lerp(a, b, 2.0f), b));
  EXPECT_TRUE(ExactlyEquals(Vector3::Lerp(a, b, -1.0f), a));
  EXPECT_TRUE(ExactlyEquals(Vector3::Lerp(a, b, 0.5f), {5.0f, -5.0f, 2.0f}));
  // Without clamping, t = 2 goes as far again past b: 0 + 10 * 2 = 20 on x.
  EXPECT_TRUE(ExactlyEquals(Vector3::LerpUnclamped(a, b, 2.0f), {20.0f, -20.0f, 8.0f}));
}

TEST(Vector3, MoveTowardsStepsAndLandsExactly) {
  const Vector3 target{10.0f, 0.0f, 0.0f};
  Vector3 v = Vector3::zero();
  // From 9 the remaining distance is 1, less than the step of 3, so the fourth step stops at 10
  // and the fifth stays there.
  const float expected[] = {3.0f, 6.0f, 9.0f, 10.0f, 10.0f};
  for (int step = 0; step < 5; ++step) {
    v = Vector3::MoveTowards(v, target, 3.0f);
    EXPECT_TRUE(ExactlyEquals(v, {expected[step], 0.0f, 0.0f})) << "at step " << step << ": " << v;
  }
  // A diagonal target is reached exactly, not within rounding.
  const Vector3 diagonal{0.3f, 0.7f, -0.1f};
  Vector3 w = Vector3::zero();
  // The target is about 0.77 away, so 16 steps of 0.05 arrive. The remaining steps show that a
  // vector already at its target does not move or turn into NaN from a zero distance.
  for (int i = 0; i < 100; ++i) w = Vector3::MoveTowards(w, diagonal, 0.05f);
  EXPECT_TRUE(ExactlyEquals(w, diagonal)) << w;
}

TEST(Vector3, StreamsWithFullPrecision) {
  std::ostringstream os;
  os << Vector3(44.99999f, 0.0f, -1.5f);
  // rfind with position 0 can match at the start alone, so this is a starts-with test. The default
  // six significant digits would print 44.99999 as 45.
  EXPECT_EQ(os.str().rfind("(44.9999", 0), 0u) << "rounded to 45 at the default precision: " << os.str();
  EXPECT_NE(os.str().find("-1.5)"), std::string::npos) << os.str();
}

}  // namespace
}  // namespace engine
