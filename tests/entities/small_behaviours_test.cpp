// The small scene behaviours: a translator's per-frame step, a spinner's and a scroller's timed motion,
// a held rotation, a material handed to renderers and a number label's refresh.
#include <gtest/gtest.h>

#include <string>

#include "../support/game_fixture.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "entities/behaviours/blinker.h"
#include "entities/behaviours/fixed_rotation.h"
#include "entities/behaviours/material_swapper.h"
#include "entities/behaviours/spinner.h"
#include "entities/behaviours/texture_scroller.h"
#include "entities/behaviours/transform_translator.h"

using namespace engine;

namespace {

// Each test sets public fields on one behaviour, drives frames with Step or RunFor, then reads the
// transform, material or text that the behaviour changed. The frame lengths passed in are part of
// each test: they tell per-frame motion from motion that follows time. Number labels are tested
// through a subclass that supplies the value and through the base class alone.
class SmallBehavioursTest : public GameFixture {};

// A label with a number of its own, as the game's subclasses supply one.
class CountLabel : public Blinker {
  ENGINE_OBJECT(CountLabel, Blinker)

 public:
  float count = 0;
  // Post-increment makes the text count the reads before the latest one: "0" after the first
  // refresh, "2" after the third.
  float Value() override { return count++; }
};

TEST_F(SmallBehavioursTest, ATranslatorMovesOneStepAFrameWhateverTheFrameTakes) {
  auto go = GameObject::Create("Cloud");
  go->AddComponent<TransformTranslator>()->step = Vector3(0, 0, 2);
  Step(1.0f / 60.0f);
  // Frames of very different lengths tell the two rules apart: three frames of step 2 give 6,
  // while motion scaled by the 0.55 s they take would give 1.1.
  Step(0.5f);
  Step(1.0f / 30.0f);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 6));
}

TEST_F(SmallBehavioursTest, TimedMotionFollowsScaledTimeAndTheScrollStartsOverAtItsEnd) {
  auto spun = GameObject::Create("Fan");
  spun->AddComponent<Spinner>()->spinSpeed = Vector3(0, 90, 0);
  auto held = GameObject::Create("Flag");
  // Under the fan, the flag would turn with its parent unless something held its world rotation.
  held->transform()->SetParent(spun->transform(), false);
  held->AddComponent<FixedRotation>();
  auto water = GameObject::Create("Water");
  auto renderer = water->AddComponent<MeshRenderer>();
  renderer->material.mainTextureOffset = Vector2(0.1f, 0.3f);
  auto scroller = water->AddComponent<TextureScroller>();
  scroller->scrolledMaterial = renderer;
  scroller->scrollTime = 2.0f;
  // A frame of no length lets the components start without using up any motion, so the times below
  // count from zero. The scroller has read its offset from the material by then.
  Step(0.0f);
  EXPECT_EQ(scroller->textureOffset, Vector2(0.1f, 0.3f));

  RunFor(1.0f, 0.25f);
  EXPECT_NEAR(spun->transform()->rotation().eulerAngles().y, 90.0f, 0.01f);
  EXPECT_TRUE(held->transform()->rotation() == Quaternion::identity()) << "held as it woke";
  // The pass runs from 0, not from the material's 0.1: half way from 0.1 to 0.5 would be 0.3. The
  // y offset keeps its starting value.
  EXPECT_NEAR(renderer->material.mainTextureOffset.x, 0.25f, 1e-4f) << "half way to 0.5";
  EXPECT_EQ(renderer->material.mainTextureOffset.y, 0.3f);
  // 2.5 s in all is 0.5 s into the second pass of 2 s, so x is a quarter of 0.5.
  RunFor(1.5f, 0.25f);
  EXPECT_NEAR(renderer->material.mainTextureOffset.x, 0.125f, 1e-4f) << "a quarter into the second pass";
}

TEST_F(SmallBehavioursTest, ASwapperHandsItsMaterialToEveryRendererOfItsList) {
  auto swapper = GameObject::Create("Swapper")->AddComponent<MaterialSwapper>();
  for (int i = 0; i < 2; ++i) swapper->renderers.Add(GameObject::Create("Part")->AddComponent<MeshRenderer>());
  Material red;
  red.color = Color(1, 0, 0, 1);
  swapper->Apply(red);
  for (const Ref<Renderer>& r : swapper->renderers) EXPECT_EQ(r->material, red);
}

TEST_F(SmallBehavioursTest, ANumberLabelRefreshesOnceOrRepeatedlyInItsFormat) {
  auto once = GameObject::Create("Once");
  once->AddComponent<Text>();
  auto onceLabel = once->AddComponent<CountLabel>();
  onceLabel->numberFormat = "F1";
  onceLabel->suffix = " m";
  auto repeated = GameObject::Create("Repeated");
  repeated->AddComponent<Text>();
  auto repeatedLabel = repeated->AddComponent<CountLabel>();
  repeatedLabel->autoRefresh = true;
  Step();
  EXPECT_EQ(onceLabel->label->text, "0.0 m");
  RunFor(1.1f);
  EXPECT_EQ(onceLabel->label->text, "0.0 m");
  EXPECT_EQ(repeatedLabel->label->text, "2") << "at 0.05 s, 0.55 s and 1.05 s";

  auto base = GameObject::Create("Base");
  base->AddComponent<Text>();
  // Without an override of Value the label shows -1 and logs an error.
  auto baseLabel = base->AddComponent<Blinker>();
  Step();
  EXPECT_EQ(baseLabel->label->text, "-1");
  EXPECT_TRUE(log().Contains("Blinker:", LogLevel::Error));
}

}  // namespace
