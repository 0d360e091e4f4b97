/*
 * Checks building, composing, applying and reading back rotations. Rotations and rotated vectors
 * are mostly compared with the tolerant operator==. Euler readings on whole degrees are compared
 * exactly, since callers that truncate them to int need the right degree, while the off-grid sweep
 * allows 1e-3. A product applies its right-hand factor first, which the order and inverse tests
 * rely on.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The difference of two angles in degrees, modulo 360.
float AngleGap(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

TEST(Quaternion, EulerReadsBackWholeDegreesForBucketing) {
  struct Case {
    float yIn;
    float yOut;
  };
  // Inputs outside [0, 360) come back wrapped: -90 reads 270 and 405 reads 45. The literal
  // 359.99999f is nearer to 360 than to the float just below it, so it is already 360 when passed
  // in and must read 0.
  const Case cases[] = {{45.0f, 45.0f},   {135.0f, 135.0f}, {225.0f, 225.0f}, {315.0f, 315.0f},
                        {90.0f, 90.0f},   {180.0f, 180.0f}, {270.0f, 270.0f}, {359.0f, 359.0f},
                        {360.0f, 0.0f},   {-90.0f, 270.0f}, {-45.0f, 315.0f}, {405.0f, 45.0f},
                        {359.99999f, 0.0f}, {1.0f, 1.0f},   {0.0f, 0.0f}};
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::Euler(0.0f, c.yIn, 0.0f).eulerAngles();
    EXPECT_EQ(e.y, c.yOut) << "Euler y " << c.yIn << " read back " << e;
    // Truncation turns a reading of 44.999996 into 44, so even one ulp below the whole degree puts
    // the angle in the wrong bucket.
    EXPECT_EQ(static_cast<int>(e.y), static_cast<int>(c.yOut)) << "bucket of y " << c.yIn;
    EXPECT_EQ(e.x, 0.0f) << "y " << c.yIn;
    EXPECT_EQ(e.z, 0.0f) << "y " << c.yIn;
    // -0.0f == 0.0f is true, so the EXPECT_EQ on x cannot notice a negative zero; the sign bit
    // can.
    EXPECT_FALSE(std::signbit(e.x)) << "x reads -0 for y " << c.yIn;
  }
}

TEST(Quaternion, ComposedTurnsReadWholeDegrees) {
  // Each of these lands a float ulp below the whole degree before snapping, which int() would misread.
  struct Case {
    const char* what;
    Quaternion q;
    float y;
  };
  // The first three rows add two turns about y, and the last takes the midpoint of 44 and 46. The
  // expected sums are whole degrees, so the readings must be exact.
  const Case cases[] = {
      {"1 + 44", Quaternion::Euler(0.0f, 1.0f, 0.0f) * Quaternion::Euler(0.0f, 44.0f, 0.0f), 45.0f},
      {"3 + 87", Quaternion::Euler(0.0f, 3.0f, 0.0f) * Quaternion::Euler(0.0f, 87.0f, 0.0f), 90.0f},
      {"10 + 35", Quaternion::Euler(0.0f, 10.0f, 0.0f) * Quaternion::Euler(0.0f, 35.0f, 0.0f), 45.0f},
      {"slerp 44..46", Quaternion::Slerp(Quaternion::Euler(0.0f, 44.0f, 0.0f), Quaternion::Euler(0.0f, 46.0f, 0.0f), 0.5f),
       45.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.q.eulerAngles().y, c.y) << c.what << " read " << c.q.eulerAngles();
    EXPECT_EQ(static_cast<int>(c.q.eulerAngles().y), static_cast<int>(c.y)) << c.what;
  }
}

TEST(Quaternion, EulerRoundTripsOffGridAnglesOnEveryAxis) {
  // x in (-90, 90) reads back in [0, 90) or [270, 360).
  for (float x = -85.3f; x < 90.0f; x += 12.7f) {
    // The last x visited is 79.8, as the next step would be 92.5. The sweep thus stays off the
    // poles, where y and z cannot be told apart.
    for (float y = 0.4f; y < 360.0f; y += 23.9f) {
      for (float z = 0.2f; z < 360.0f; z += 31.3f) {
        const Vector3 e = Quaternion::Euler(x, y, z).eulerAngles();
        // A negative x is expected in its wrapped form: -85.3 reads back as 274.7.
        const float xWant = x < 0.0f ? x + 360.0f : x;
        EXPECT_NEAR(e.x, xWant, 1e-3f) << "Euler(" << x << ", " << y << ", " << z << ") read " << e;
        // y and z are compared modulo 360, so a reading just under 360 still counts as close to
        // one just over 0.
        EXPECT_LT(AngleGap(e.y, y), 1e-3f) << "Euler(" << x << ", " << y << ", " << z << ") read " << e;
        EXPECT_LT(AngleGap(e.z, z), 1e-3f) << "Euler(" << x << ", " << y << ", " << z << ") read " << e;
        // The upper bound is strict. Adding 360 to a tiny negative angle can round to exactly 360
        // in float, and that must not get out as a reading.
        for (float part : {e.x, e.y, e.z}) {
          EXPECT_GE(part, 0.0f);
          EXPECT_LT(part, 360.0f);
        }
      }
    }
  }
}

TEST(Quaternion, StraightUpOrDownFoldsZIntoY) {
  // With x at 90 the z axis points straight down, so a z turn of 20 cancels 20 of the 30 degrees
  // about y. The reading is x 90, y about 10 and z 0.
  const Vector3 e = Quaternion::Euler(90.0f, 30.0f, 20.0f).eulerAngles();
  EXPECT_EQ(e.x, 90.0f);
  EXPECT_EQ(e.z, 0.0f);
  // Same rotation, whatever the split between y and z.
  EXPECT_TRUE(Quaternion::Euler(e) == Quaternion::Euler(90.0f, 30.0f, 20.0f)) << e;
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // Read the product from right to left: the z turn acts first, then x, then y. Swapping factors
  // gives another rotation.
  EXPECT_TRUE(Quaternion::Euler(10.0f, 20.0f, 30.0f) ==
              Quaternion::Euler(0.0f, 20.0f, 0.0f) * Quaternion::Euler(10.0f, 0.0f, 0.0f) *
                  Quaternion::Euler(0.0f, 0.0f, 30.0f));
  // x first would leave forward pointing right after the y turn; x last points it down.
  EXPECT_TRUE(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::forward() == Vector3::down());
  // z first turns right into up, which x then turns forward.
  EXPECT_TRUE(Quaternion::Euler(90.0f, 0.0f, 90.0f) * Vector3::right() == Vector3::forward());
}

TEST(Quaternion, RotatesVectors) {
  struct Case {
    Quaternion q;
    Vector3 in;
    Vector3 out;
  };
  // In the AngleAxis row a quarter turn about up carries right to back, so x = 2 becomes z = -2,
  // while the height of 5 lies along the axis and stays.
  const Case cases[] = {
      {Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::forward(), Vector3::right()},
      {Quaternion::Euler(0.0f, -90.0f, 0.0f), Vector3::forward(), Vector3::left()},
      {Quaternion::Euler(0.0f, 180.0f, 0.0f), Vector3::forward(), Vector3::back()},
      {Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::forward(), Vector3::down()},
      {Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::right(), Vector3::up()},
      {Quaternion::AngleAxis(90.0f, Vector3::up()), Vector3(2.0f, 5.0f, 0.0f), Vector3(0.0f, 5.0f, -2.0f)},
      {Quaternion::identity(), Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f)},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.q * c.in == c.out) << c.q << " * " << c.in << " = " << c.q * c.in;
  // Half turns about an axis carry no rounding residue.
  EXPECT_TRUE(ExactlyEquals(Quaternion::Euler(0.0f, 180.0f, 0.0f) * Vector3::forward(), Vector3::back()));
}

TEST(Quaternion, AngleAxis) {
  EXPECT_TRUE(Quaternion::AngleAxis(90.0f, Vector3::up()) == Quaternion::Euler(0.0f, 90.0f, 0.0f));
  EXPECT_TRUE(Quaternion::AngleAxis(30.0f, Vector3(0.0f, 5.0f, 0.0f)) == Quaternion::Euler(0.0f, 30.0f, 0.0f))
      << "the axis is normalised";
  // A zero axis has no direction to normalise, so the answer is the identity and not NaN
  // components.
  EXPECT_TRUE(ExactlyEquals(Quaternion::AngleAxis(45.0f, Vector3::zero()), Quaternion::identity()));
}

TEST(Quaternion, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(20.0f, 130.0f, -40.0f);
  const Vector3 v{1.0f, -2.0f, 0.5f};
  EXPECT_TRUE(Quaternion::Inverse(q) * (q * v) == v);
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
}

TEST(Quaternion, AngleBetween) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 90.0f, 1e-3f);
  // The turn from 350 to 10 crosses zero, so the angle is 20 and not 340.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0.0f, 350.0f, 0.0f), Quaternion::Euler(0.0f, 10.0f, 0.0f)), 20.0f,
              1e-3f);
  const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  // Negating all four components leaves the rotation alone but flips the sign of the dot product.
  // Angle must ignore that sign, while operator== depends on it.
  const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
  EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f) << "q and -q are the same rotation";
  EXPECT_FALSE(q == negated) << "equality is the engine's dot test, which tells q from -q";
}

TEST(Quaternion, SlerpTakesTheShortArcAndClampsT) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0.0f, 45.0f, 0.0f));
  EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
  EXPECT_TRUE(Quaternion::Slerp(a, b, -1.0f) == a);
  const Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};
  // The end point is b's rotation with the opposite sign. Interpolating without flipping it back
  // would take the long way round and read 225 at the midpoint instead of 45.
  EXPECT_NEAR(Quaternion::Slerp(a, bNegated, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
  // This compares the raw reading with 0, without wrapping, so a midpoint that read 359.9999 would
  // fail.
  EXPECT_NEAR(Quaternion::Slerp(Quaternion::Euler(0.0f, 350.0f, 0.0f), Quaternion::Euler(0.0f, 10.0f, 0.0f), 0.5f)
                  .eulerAngles()
                  .y,
              0.0f, 1e-3f);
  // The whole gap is 90 degrees: a limit of 30 stops 30 degrees from a, while a limit of 120
  // exceeds the gap and must land on b without overshooting.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-3f);
  EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120.0f) == b);
}

TEST(Quaternion, LookRotation) {
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::right()) == Quaternion::Euler(0.0f, 90.0f, 0.0f));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::back()).eulerAngles().y, 180.0f);
  EXPECT_EQ(Quaternion::LookRotation(Vector3(-3.0f, 0.0f, -3.0f)).eulerAngles().y, 225.0f);
  EXPECT_TRUE(ExactlyEquals(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
  // The straight up and straight down entries are parallel to the world up, so the cross product
  // that normally gives the right axis vanishes. Forward must still be met there.
  const Vector3 forwards[] = {{1.0f, 2.0f, 3.0f}, {0.0f, -1.0f, 0.0f}, Vector3::up(), {-4.0f, 0.5f, -0.1f}};
  for (Vector3 f : forwards) {
    const Quaternion q = Quaternion::LookRotation(f);
    EXPECT_TRUE(q * Vector3::forward() == f.normalized()) << "looking along " << f << " got " << q;
  }
  // Up is kept as far as it can be: the rotated up stays in the plane of forward and the given up.
  const Quaternion tilted = Quaternion::LookRotation({0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f});
  // The given up is already perpendicular to forward, so it is kept whole and the result is a pure
  // 45 degree roll.
  EXPECT_TRUE(tilted * Vector3::up() == Vector3(1.0f, 1.0f, 0.0f).normalized()) << tilted * Vector3::up();
}

TEST(Quaternion, NormalizeAndFromTo) {
  // A quaternion of length zero cannot be scaled to unit length, so it falls back to the identity.
  EXPECT_TRUE(ExactlyEquals(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::identity()));
  EXPECT_TRUE(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 2.0f}) == Quaternion::identity());
  const Quaternion q = Quaternion::Euler(30.0f, 40.0f, 50.0f);
  EXPECT_TRUE(Quaternion::Normalize({q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f}) == q);
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()) * Vector3::forward() == Vector3::right());
  // Opposite vectors have a zero cross product and so name no single axis. The check asks that up
  // lands on down, whichever axis was used.
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up() == Vector3::down());
}

}  // namespace
}  // namespace engine
