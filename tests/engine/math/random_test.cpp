/*
 * Checks the shared random generator, the scripted draws that can stand in for it, and separate
 * streams. A draw takes the next scripted entry if one is queued and otherwise advances the
 * generator, so tests watch both state() and ScriptedDrawsLeft(). Exact outputs are pinned for
 * known seeds and states; range limits are also checked over thousands of draws. The shared state
 * outlives a test, so the fixture resets it on both sides.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <set>

namespace engine {
namespace {

// Resets the shared generator before and after each test. Without it, a moved state or a leftover
// scripted entry would change the draws of whichever test runs next.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::ResetForTests(); }
  void TearDown() override { Random::ResetForTests(); }
};

// A state whose next draw has the low 23 bits all set (x = 0 makes t = 0, and w ^ (w >> 19) = 0x7FFFFF).
constexpr Random::State kNextDrawAllOnes{0u, 1u, 1u, 0x007FFFF0u};
// A state whose next draw is 0.
constexpr Random::State kNextDrawZero{0u, 1u, 1u, 0u};

TEST_F(RandomTest, InitStateSeedsAndTheGeneratorIsXorshift128) {
  Random::InitState(12345);
  // The first word is the seed itself: 12345 is 0x3039. The other three words are derived from it
  // in turn.
  EXPECT_EQ(Random::state(), (Random::State{0x3039u, 0x7770877eu, 0x3459e2b7u, 0x28cb6134u}));
  // Three draws taken through Range over the full span, so the raw outputs show.
  Random::Range(0, 1);
  // A draw shifts the four words down by one and puts its output last. After three draws the first
  // word is the old last one, 0x28cb6134, and the other three are the outputs in order.
  Random::Range(0, 1);
  Random::Range(0, 1);
  EXPECT_EQ(Random::state(), (Random::State{0x28cb6134u, 0x294b1decu, 0xdaf324ccu, 0x2144297fu}));
  Random::InitState(12345);
  // The first output, 0x294b1dec, is 692788716, so reseeding gives the same draws again. An int
  // range takes the raw output modulo its span.
  EXPECT_EQ(Random::Range(0, 1000000000), static_cast<int>(692788716u % 1000000000u));
  EXPECT_EQ(Random::Range(0, 1000000000), static_cast<int>(3673367756u % 1000000000u));
}

TEST_F(RandomTest, DefaultStateIsTheDefaultSeed) {
  const Random::State start = Random::state();
  Random::InitState(Random::kDefaultSeed);
  EXPECT_EQ(Random::state(), start);
  EXPECT_EQ(start, (Random::State{0u, 1u, 1812433254u, 1900727103u}));
  // A plain draw and a queued script disturb both parts of the shared state, so the reset is shown
  // to restore the generator and to empty the script.
  Random::value();
  Random::ScriptForTests({0.5});
  Random::ResetForTests();
  EXPECT_EQ(Random::state(), start);
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
}

TEST_F(RandomTest, SetStateRestoresTheSequenceAndRefusesAllZeros) {
  Random::InitState(7);
  const Random::State saved = Random::state();
  const float first = Random::value();
  const int second = Random::Range(0, 100);
  Random::set_state(saved);
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::Range(0, 100), second);
  // From four zero words xorshift can produce nothing but zeros, so such a state is refused.
  EXPECT_THROW(Random::set_state(Random::State{}), ArgumentException);
}

TEST_F(RandomTest, IntRangeNeverReachesTheTop) {
  struct Case {
    int a, b;
  };
  const Case cases[] = {{0, 3}, {-5, -2}, {10, 11}, {-1, 2}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int r = Random::Range(c.a, c.b);
      ASSERT_GE(r, c.a) << "Range(" << c.a << ", " << c.b << ") at draw " << i;
      ASSERT_LT(r, c.b) << "Range(" << c.a << ", " << c.b << ") at draw " << i;
      seen.insert(r);
    }
    // A span of at most 3 values and 5000 draws make a missing value practically impossible unless
    // the range is wrong; the seed is fixed, so the outcome repeats.
    EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << "Range(" << c.a << ", " << c.b << ") misses values";
  }
}

TEST_F(RandomTest, IntRangeWithReversedBoundsLiesAboveTheLowerAndReachesTheUpper) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    // With the larger bound first, the draw counts down from it: 5, 4 or 3. The first argument is
    // still the included one and the second the excluded one.
    const int r = Random::Range(5, 2);
    ASSERT_GT(r, 2) << "at draw " << i;
    ASSERT_LE(r, 5) << "at draw " << i;
    seen.insert(r);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(RandomTest, IntRangeEdges) {
  // Equal bounds give a span of 0, which must not be used as a modulus; the bound itself is
  // returned.
  for (int a : {0, -7, INT_MAX, INT_MIN}) EXPECT_EQ(Random::Range(a, a), a);
  const Random::State before = Random::state();
  Random::Range(4, 4);
  EXPECT_NE(Random::state(), before) << "Range(a, a) still takes its draw";
  // The widest spans must not overflow (the sanitizer build checks the arithmetic).
  for (int i = 0; i < 1000; ++i) {
    // The span from INT_MIN to INT_MAX is 2^32 - 1, too wide for an int, so it has to be worked
    // out in unsigned or wider arithmetic.
    const int up = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(up, INT_MAX);
    const int down = Random::Range(INT_MAX, INT_MIN);
    EXPECT_GT(down, INT_MIN);
  }
}

TEST_F(RandomTest, ValueReachesBothEnds) {
  // With the 23 low bits all set value() must be exactly 1, and with a draw of 0 exactly 0, so
  // both ends are included.
  Random::set_state(kNextDrawAllOnes);
  EXPECT_EQ(Random::value(), 1.0f);
  Random::set_state(kNextDrawZero);
  EXPECT_EQ(Random::value(), 0.0f);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST_F(RandomTest, FloatRangeIsInclusiveInEitherOrder) {
  Random::set_state(kNextDrawAllOnes);
  // A value of 0 picks the first argument and 1 the second, whatever their order, so the largest
  // draw gives 2 here and the zero draw gives 5.
  EXPECT_EQ(Random::Range(5.0f, 2.0f), 2.0f);
  Random::set_state(kNextDrawZero);
  EXPECT_EQ(Random::Range(5.0f, 2.0f), 5.0f);
  Random::set_state(kNextDrawAllOnes);
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
  Random::set_state(kNextDrawAllOnes);
  // Unclamped, a + (b - a) * 1 rounds to 0.668970585 here, past the end.
  EXPECT_EQ(Random::Range(-7.95331144f, 0.668970108f), 0.668970108f) << "rounding must not carry past the end";
  for (int i = 0; i < 2000; ++i) {
    const float r = Random::Range(3.0f, -1.0f);
    ASSERT_GE(r, -1.0f);
    ASSERT_LE(r, 3.0f);
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, ScriptedDrawsAreClampedIntoEachCallsRange) {
  Random::InitState(99);
  const Random::State before = Random::state();
  Random::ScriptForTests({0.25, 7, 99, -3, 2.9, 2, 2.5, -1, 1.5, 42});
  struct Step {
    const char* call;
    double got;
    double want;
  };
  // Elements of a braced list are evaluated from left to right, so the rows use up the script in
  // order. An int range clamps 99 to 9, below its excluded top, while a float range clamps 2.5 to
  // 2, its included end. In the reversed range 2 is the excluded bound, so it becomes 3.
  const Step steps[] = {
      {"value()", Random::value(), 0.25},
      {"Range(0, 10)", static_cast<double>(Random::Range(0, 10)), 7},
      {"Range(0, 10) from 99", static_cast<double>(Random::Range(0, 10)), 9},
      {"Range(0, 10) from -3", static_cast<double>(Random::Range(0, 10)), 0},
      {"Range(0, 10) from 2.9 truncates", static_cast<double>(Random::Range(0, 10)), 2},
      {"Range(5, 2) from 2", static_cast<double>(Random::Range(5, 2)), 3},
      {"Range(1f, 2f) from 2.5", static_cast<double>(Random::Range(1.0f, 2.0f)), 2},
      {"Range(2f, 1f) from -1", static_cast<double>(Random::Range(2.0f, 1.0f)), 1},
      {"value() from 1.5", static_cast<double>(Random::value()), 1},
  };
  for (const Step& s : steps) EXPECT_EQ(s.got, s.want) << s.call;
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 1);
  // The entry left over is 42; it is clamped to the one possible result and still used up.
  EXPECT_EQ(Random::Range(3, 3), 3) << "Range(a, a) consumes an entry";
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
  EXPECT_EQ(Random::state(), before) << "scripted draws leave the generator alone";
  Random::value();
  EXPECT_NE(Random::state(), before) << "the generator takes over when the script runs out";
}

TEST_F(RandomTest, ScriptsQueueAfterEachOtherAndRefuseNaN) {
  Random::ScriptForTests({1});
  Random::ScriptForTests({2});
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 2);
  EXPECT_EQ(Random::Range(0, 5), 1);
  EXPECT_EQ(Random::Range(0, 5), 2);
  // The valid 0.5 comes before the NaN, so the whole list must be checked before anything is
  // queued.
  EXPECT_THROW(Random::ScriptForTests({0.5, std::numeric_limits<double>::quiet_NaN()}), ArgumentException);
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 0) << "a refused script queues nothing";
}

TEST_F(RandomTest, InsideUnitShapesStayInside) {
  for (int i = 0; i < 2000; ++i) {
    // The small allowance covers rounding in a point that lies on the rim.
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f) << "at draw " << i;
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-6f) << "at draw " << i;
  }
  Random::ScriptForTests({0, 0.5, 1});
  EXPECT_TRUE(Random::insideUnitCircle() == Vector2::zero());
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 1) << "a circle point takes two draws";
}

TEST_F(RandomTest, AStreamOfItsOwnDrawsTheSharedSequenceWithoutShiftingIt) {
  // These two draws record what the shared sequence yields from its default seed; the reset then
  // rewinds it so that they can be expected again.
  const float sharedFirst = Random::value();
  const float sharedSecond = Random::value();
  Random::ResetForTests();

  RandomStream own(Random::kDefaultSeed);
  EXPECT_EQ(own.value(), sharedFirst) << "a stream is the same generator";
  own.ScriptForTests({0.25});
  Random::ScriptForTests({0.75});
  EXPECT_EQ(own.value(), 0.25f) << "each stream answers its own script";
  EXPECT_EQ(Random::value(), 0.75f);
  // The stream moves on by ten draws here. The shared generator has answered one scripted draw
  // since its reset and so still stands at its start.
  for (int i = 0; i < 10; ++i) own.Range(0, 100);
  EXPECT_EQ(Random::value(), sharedFirst) << "the shared draws never moved for the stream's";
  EXPECT_EQ(Random::value(), sharedSecond);
  own.Reset(Random::kDefaultSeed);
  EXPECT_EQ(own.value(), sharedFirst);
}

}  // namespace
}  // namespace engine
