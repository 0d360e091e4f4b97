/*
 * Pins colour construction, named constants, interpolation and comparison. ExactlyEquals demands
 * matching components, while operator== is the tolerant test. The tests share no state, so their
 * order does not matter.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Color, ConstructorsAndConstants) {
  EXPECT_TRUE(ExactlyEquals(Color(0.1f, 0.2f, 0.3f), Color(0.1f, 0.2f, 0.3f, 1.0f))) << "alpha defaults to 1";
  EXPECT_TRUE(ExactlyEquals(Color(), Color(0.0f, 0.0f, 0.0f, 1.0f)));
  EXPECT_TRUE(ExactlyEquals(Color::clear(), Color(0.0f, 0.0f, 0.0f, 0.0f)));
  EXPECT_TRUE(ExactlyEquals(Color::gray(), Color(0.5f, 0.5f, 0.5f, 1.0f)));
  EXPECT_TRUE(Color::yellow() == Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  EXPECT_TRUE(Color::white() != Color::black());
}

TEST(Color, LerpClampsT) {
  const Color from = Color::black();
  const Color to{1.0f, 0.5f, 0.0f, 0.0f};
  EXPECT_TRUE(ExactlyEquals(Color::Lerp(from, to, 2.0f), to));
  EXPECT_TRUE(ExactlyEquals(Color::Lerp(from, to, -1.0f), from));
  EXPECT_TRUE(ExactlyEquals(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0.0f, 0.5f)));
  // Nothing is clamped past t = 1: red is 0 + (1 - 0) * 2 = 2 and alpha is 1 + (0 - 1) * 2 = -1.
  EXPECT_TRUE(ExactlyEquals(Color::LerpUnclamped(from, to, 2.0f), Color(2.0f, 1.0f, 0.0f, -1.0f)));
}

TEST(Color, EqualityIsApproximateOverAllFourComponents) {
  EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1.0f) == Color(0.5f, 0.5f, 0.5f, 1.0f - 1e-6f));
  EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f, 1.0f) == Color(0.5f, 0.5f, 0.5f, 0.99f)) << "alpha counts";
  EXPECT_TRUE(Color::white() * 0.5f == Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Both operands have alpha 1, so the sum has alpha 2; addition must not clamp.
  EXPECT_TRUE(Color::red() + Color::green() == Color(1.0f, 1.0f, 0.0f, 2.0f));
}

}  // namespace
}  // namespace engine
