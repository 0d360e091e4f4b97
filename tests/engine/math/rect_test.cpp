/*
 * Checks a rectangle stored as a corner and a size: its edges, its point test and its overlap
 * test. The minimum edges belong to the rectangle and the maximum edges do not, so neighbours that
 * share an edge neither overlap nor both claim a point on it.
 */
#include "engine/math/rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, EdgesCentreAndSize) {
  const Rect r{1.0f, 2.0f, 4.0f, 6.0f};
  EXPECT_EQ(r.xMin(), 1.0f);
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.yMin(), 2.0f);
  EXPECT_EQ(r.yMax(), 8.0f);
  // The centre is the corner plus half the size: 1 + 4 / 2 = 3 and 2 + 6 / 2 = 5.
  EXPECT_TRUE(ExactlyEquals(r.center(), {3.0f, 5.0f}));
  EXPECT_TRUE(ExactlyEquals(r.size(), {4.0f, 6.0f}));
  EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f), r);
}

TEST(Rect, ContainsIsHalfOpen) {
  const Rect r{0.0f, 0.0f, 10.0f, 10.0f};
  struct Case {
    Vector2 p;
    bool inside;
  };
  const Case cases[] = {{{0.0f, 0.0f}, true},   {{5.0f, 5.0f}, true},    {{9.999f, 9.999f}, true},
                        {{10.0f, 5.0f}, false}, {{5.0f, 10.0f}, false},  {{-0.001f, 5.0f}, false},
                        {{5.0f, -0.001f}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << "point " << c.p;
  EXPECT_TRUE(r.Contains(Vector3(5.0f, 5.0f, -100.0f))) << "z is ignored";
  EXPECT_FALSE(Rect(10.0f, 10.0f, -5.0f, -5.0f).Contains(Vector2(7.0f, 7.0f))) << "a negative size contains nothing";
}

TEST(Rect, OverlapsNeedsSharedInterior) {
  const Rect r{0.0f, 0.0f, 10.0f, 10.0f};
  struct Case {
    Rect other;
    bool overlaps;
  };
  // Rectangles that touch at an edge or a corner do not overlap. From -5, a size of 5 ends at 0
  // and misses, while 5.1 reaches 0.1 inside.
  const Case cases[] = {{{5.0f, 5.0f, 10.0f, 10.0f}, true},  {{2.0f, 2.0f, 1.0f, 1.0f}, true},
                        {{10.0f, 0.0f, 5.0f, 5.0f}, false},  {{0.0f, 10.0f, 5.0f, 5.0f}, false},
                        {{-5.0f, -5.0f, 5.0f, 5.0f}, false}, {{-5.0f, -5.0f, 5.1f, 5.1f}, true},
                        {{20.0f, 20.0f, 1.0f, 1.0f}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << "with " << c.other;
    // The test must give the same answer with the operands swapped.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << "from " << c.other;
  }
}

}  // namespace
}  // namespace engine
