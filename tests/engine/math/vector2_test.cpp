/*
 * Checks the two-component vector: comparison, arithmetic, interpolation and conversion to and
 * from three components. ExactlyEquals is used where no rounding error may remain, and the
 * tolerant operators are tested on their own first.
 */
#include "engine/math/vector2.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector2, EqualityIsApproximateAndExactlyEqualsIsNot) {
  const Vector2 a{1.0f, 2.0f};
  // The gap of 5e-6 squares to about 2.5e-11 and passes, while 2e-5 squares to about 4e-10 and
  // fails, so the limit lies between them.
  EXPECT_TRUE(a == Vector2(1.0f, 2.0f + 5e-6f));
  EXPECT_FALSE(ExactlyEquals(a, Vector2(1.0f, 2.0f + 5e-6f)));
  EXPECT_TRUE(a != Vector2(1.0f, 2.0f + 2e-5f));
}

TEST(Vector2, OperatorsAndStatics) {
  const Vector2 a{1.0f, -2.0f};
  const Vector2 b{0.5f, 4.0f};
  EXPECT_TRUE(ExactlyEquals(a + b, {1.5f, 2.0f}));
  EXPECT_TRUE(ExactlyEquals(a - b, {0.5f, -6.0f}));
  EXPECT_TRUE(ExactlyEquals(-a, {-1.0f, 2.0f}));
  EXPECT_TRUE(ExactlyEquals(3.0f * a, a * 3.0f));
  EXPECT_TRUE(ExactlyEquals(a / 2.0f, {0.5f, -1.0f}));
  EXPECT_EQ(Vector2::Dot(a, b), -7.5f);
  EXPECT_EQ(Vector2::Distance({0.0f, 0.0f}, {3.0f, 4.0f}), 5.0f);
  EXPECT_TRUE(ExactlyEquals(Vector2(3.0f, 4.0f).normalized(), {0.6f, 0.8f}));
  // Too short to give a reliable direction, the vector normalises to zero.
  EXPECT_TRUE(ExactlyEquals(Vector2(0.0f, 1e-6f).normalized(), Vector2::zero()));
  EXPECT_TRUE(ExactlyEquals(Vector2::up() + Vector2::right(), Vector2::one()));
}

TEST(Vector2, LerpClampsTAndMoveTowardsLandsExactly) {
  const Vector2 a{0.0f, 0.0f};
  const Vector2 b{4.0f, -8.0f};
  EXPECT_TRUE(ExactlyEquals(Vector2::Lerp(a, b, 1.5f), b));
  EXPECT_TRUE(ExactlyEquals(Vector2::Lerp(a, b, -0.5f), a));
  EXPECT_TRUE(ExactlyEquals(Vector2::Lerp(a, b, 0.25f), {1.0f, -2.0f}));
  Vector2 v = a;
  // The distance is about 8.94, so 13 steps of 0.7 arrive and the others must hold the target.
  for (int i = 0; i < 50; ++i) v = Vector2::MoveTowards(v, b, 0.7f);
  EXPECT_TRUE(ExactlyEquals(v, b)) << v;
}

TEST(Vector2, ConvertsToAndFromVector3) {
  EXPECT_TRUE(ExactlyEquals(ToVector3(Vector2(1.5f, -2.0f)), Vector3(1.5f, -2.0f, 0.0f)));
  EXPECT_TRUE(ExactlyEquals(ToVector2(Vector3(1.5f, -2.0f, 9.0f)), Vector2(1.5f, -2.0f))) << "z is dropped";
}

}  // namespace
}  // namespace engine
