/*
 * Places a slot at a chosen x distance from a reference, runs one Step and reads back the slot's
 * local scale and position. The reference and settings are assigned before Step, since the
 * component works from them during that step. One test covers the default scaling with lowering,
 * the other custom scaling without it.
 */
#include "world/props/transform_oscillator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class TransformOscillatorTest : public EngineFixture {};

TEST_F(TransformOscillatorTest, ScaleAndHeightFollowTheDistanceInXCappedAtTheRange) {
  struct Case {
    Vector3 at;  // the reference stands at (5, 0, 0)
    float scale;
    float y;
  };
  // The range is 10, so a slot at x = 10 is 5 away: scale is 1 - 0.5 * 0.5 = 0.75, and y is
  // halfway from -1.8 to -0.8. The starting y of 3 is replaced, not offset.
  const std::vector<Case> cases = {
      {{5, 3, 0}, 1.0f, -1.8f},      // at the reference
      {{10, 3, 40}, 0.75f, -1.3f},   // half the range away in x; z is not distance
      {{0, 3, 0}, 0.75f, -1.3f},     // the same on the other side
      {{25, 3, 0}, 0.5f, -0.8f},     // past the range: the smallest scale
  };
  auto reference = GameObject::Create("Centre");
  reference->transform()->set_position({5, 0, 0});
  for (const Case& c : cases) {
    auto slot = GameObject::Create("Slot");
    slot->transform()->set_position(c.at);
    auto o = slot->AddComponent<TransformOscillator>();
    o->reference = reference->transform();
    o->alsoLower = true;
    Step();
    EXPECT_FLOAT_EQ(slot->transform()->localScale().x, c.scale) << "at " << c.at;
    EXPECT_FLOAT_EQ(slot->transform()->localScale().z, c.scale) << "uniform, at " << c.at;
    EXPECT_NEAR(slot->transform()->localPosition().y, c.y, 1e-5f) << "at " << c.at;
    EXPECT_FLOAT_EQ(slot->transform()->localPosition().z, c.at.z) << "x and z are kept";
    // Destroyed at once so that the next Step runs with only the next case's slot.
    Object::DestroyImmediate(slot);
  }
}

TEST_F(TransformOscillatorTest, WithoutLoweringTheHeightStays) {
  auto reference = GameObject::Create("Centre");
  auto slot = GameObject::Create("Slot");
  slot->transform()->set_position({20, 3, 0});
  auto o = slot->AddComponent<TransformOscillator>();
  o->reference = reference->transform();
  o->baseScale = 2.0f;
  // At 20 away the full drop applies, giving 2 - 1 = 1.
  o->scaleDrop = 1.0f;
  Step();
  EXPECT_FLOAT_EQ(slot->transform()->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(slot->transform()->localPosition().y, 3.0f);
}

}  // namespace
