// The tween-driven props: where each starts its motion and what it leaves running.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "../support/game_fixture.h"
#include "world/props/bobbing_motion.h"
#include "world/props/material_color_cycler.h"
#include "world/props/prop_random.h"
#include "world/props/random_interval_animator.h"
#include "world/props/random_interval_animator_once.h"
#include "world/props/scrolling_texture.h"
#include "world/props/tween_mover.h"

using namespace engine;

namespace {

class AnimatedPropsTest : public GameFixture {};

TEST_F(AnimatedPropsTest, ABobStartsInsideItsSwingAndHeadsForTheFarEnd) {
  // startY is 10 plus the draw, and farY lies one amplitude further on in the direction of the
  // draw: 1.5 gives 11.5 and then 13.5, -0.5 gives 9.5 and then 7.5. A draw of 0 goes down, from
  // 10 to 8.
  struct Case {
    float amplitude;
    float drawn;
    float startY;
    float farY;
  };
  // The prop stands at local y 10; the draw lifts or lowers it first.
  const std::vector<Case> cases = {{2, 1.5f, 11.5f, 13.5f}, {2, -0.5f, 9.5f, 7.5f}, {2, 0, 10, 8}, {0, 0, 10, 10}};
  for (const Case& c : cases) {
    auto go = GameObject::Create("Coin");
    go->transform()->set_localPosition({0, 10, 0});
    // Scripted before the Step below, in which the bob starts and takes its draw.
    PropRandom::Stream().ScriptForTests({c.drawn});
    auto bob = go->AddComponent<BobbingMotion>();
    bob->amplitude = c.amplitude;
    bob->bobTime = 1.0f;
    Step();  // its start, and the first frame of its tween
    EXPECT_NEAR(go->transform()->localPosition().y, c.startY, 0.05f)
        << "amplitude " << c.amplitude << " drew " << c.drawn;
    EXPECT_TRUE(tween::IsTweening(go)) << "a zero amplitude still tweens, to its own height";
    // bobTime is one second each way, so this run ends at the far height and the next one back at
    // the start.
    RunFor(1.0f);
    EXPECT_NEAR(go->transform()->localPosition().y, c.farY, 0.1f) << "drew " << c.drawn;
    RunFor(1.0f);
    EXPECT_NEAR(go->transform()->localPosition().y, c.startY, 0.1f) << "back again: drew " << c.drawn;
    // Removes the prop and its tween before the next case scripts a new draw.
    Object::DestroyImmediate(go);
  }
}

TEST_F(AnimatedPropsTest, ASquashRunsAtItsDrawnIntervalAndSpringsBack) {
  auto go = GameObject::Create("Bush");
  PropRandom::Stream().ScriptForTests({0.5, 2.5});  // first squash after 0.5 s, then every 2.5 s
  go->AddComponent<RandomIntervalAnimator>();
  RunFor(0.45f);
  EXPECT_FALSE(tween::IsTweening(go)) << "nothing before the first squash";
  RunFor(1.1f);  // 0.5 s in it starts, a second later it is down
  EXPECT_NEAR(go->transform()->localScale().y, 0.9f, 0.01f);
  // The clock reads 2.55 s after this: the way back up, begun at 1.5 s, is over and the next
  // squash at 3.0 s is not yet due.
  RunFor(1.0f);
  EXPECT_NEAR(go->transform()->localScale().y, 1.0f, 0.01f) << "restored";
  RunFor(1.0f);  // the second squash began at 3.0 s
  // At 3.55 s the second squash is only partway down, so the check asks for some shrinking and not
  // for a depth.
  EXPECT_LT(go->transform()->localScale().y, 0.99f);
}

TEST_F(AnimatedPropsTest, OnlyThePlainAnimatorCancelsCallsMadeBeforeItStartsAndTheOnceKindSquashesLess) {
  struct Case {
    const char* what;
    bool once;
    bool keepsEarlyCall;
    float squashedTo;
  };
  for (const Case& c : {Case{"plain", false, false, 0.9f}, Case{"once", true, true, 0.95f}}) {
    auto go = GameObject::Create(c.what);
    // The two branches make different types, so the derived Ref is converted to the base one to
    // give the conditional a common type.
    Ref<RandomIntervalAnimator> animator =
        c.once ? Ref<RandomIntervalAnimator>(go->AddComponent<RandomIntervalAnimatorOnce>())
               : go->AddComponent<RandomIntervalAnimator>();
    // Due at 0.2 s, so a call that survived is tweening at the 0.5 s check, well before the
    // animator's own squash at 2 s. The 10 s period keeps it from firing again within the test.
    animator->InvokeRepeating("Squash", 0.2f, 10.0f);  // scheduled before its Start runs
    PropRandom::Stream().ScriptForTests({2.0, 3.0});  // its own squashes: first at 2 s, then every 3 s
    RunFor(0.5f);
    EXPECT_EQ(tween::IsTweening(go), c.keepsEarlyCall) << c.what;
    // Brings the clock to 3.05 s, one second into the squash that began at 2 s; the next is not
    // due until 5 s.
    RunFor(2.55f);  // its own first squash has reached the bottom
    EXPECT_NEAR(go->transform()->localScale().y, c.squashedTo, 0.01f) << c.what;
    Object::DestroyImmediate(go);
  }
}

TEST_F(AnimatedPropsTest, AColourCycleWalksTheListAndWraps) {
  auto go = GameObject::Create("Lamp");
  auto renderer = go->AddComponent<MeshRenderer>();
  auto cycler = go->AddComponent<MaterialColorCycler>();
  cycler->cycledMaterial = renderer;
  cycler->colors = {Color::red(), Color::blue()};
  // Four expectations for two colours: the third shows the index wrapping from blue back to red.
  // Red and blue differ in r and b, so green is not compared.
  for (const Color& expected : {Color::red(), Color::blue(), Color::red(), Color::blue()}) {
    RunFor(0.5f);
    const Color c = renderer->material.color;
    EXPECT_NEAR(c.r, expected.r, 0.05f) << "index now " << cycler->colorIndex;
    EXPECT_NEAR(c.b, expected.b, 0.05f) << "index now " << cycler->colorIndex;
  }
}

TEST_F(AnimatedPropsTest, AColourCycleOfOneKeepsTweeningAndOfNoneDoesNothing) {
  auto go = GameObject::Create("Lamp");
  auto renderer = go->AddComponent<MeshRenderer>();
  // Starts away from the only colour in the list, so ending on red shows that the tween wrote to
  // the material.
  renderer->material.color = Color::green();
  auto one = go->AddComponent<MaterialColorCycler>();
  one->cycledMaterial = renderer;
  one->colors = {Color::red()};
  auto none = GameObject::Create("Dark")->AddComponent<MaterialColorCycler>();
  // Has a renderer but no colours, so the empty list alone must keep it from tweening. Its
  // material stays white, its index 0, and no exception is logged.
  none->cycledMaterial = none->gameObject()->AddComponent<MeshRenderer>();
  RunFor(2.0f);
  EXPECT_EQ(renderer->material.color, Color::red());
  EXPECT_TRUE(tween::IsTweening(go)) << "one colour still cycles, to itself";
  EXPECT_EQ(one->colorIndex, 0);
  EXPECT_FALSE(tween::IsTweening(none->gameObject()));
  EXPECT_EQ(none->cycledMaterial->material.color, Color::white());
  EXPECT_EQ(none->colorIndex, 0);
  EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(AnimatedPropsTest, AScrollWritesOnlyItsAxesAndStartsOverAtTheEnd) {
  auto go = GameObject::Create("Water");
  auto renderer = go->AddComponent<MeshRenderer>();
  renderer->material.mainTextureOffset = {0.3f, 0.7f};
  auto scroll = go->AddComponent<ScrollingTexture>();
  scroll->scrolledMaterial = renderer;
  scroll->scrollX = true;
  scroll->scrollTo = 1.0f;
  scroll->scrollTime = 2.0f;
  Step();
  RunFor(1.0f);
  // Halfway through a 2 s pass from 0 to 1. The earlier offset of 0.3 is not the starting point;
  // from there x would be 0.65.
  EXPECT_NEAR(renderer->material.mainTextureOffset.x, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(renderer->material.mainTextureOffset.y, 0.7f) << "y is not scrolled";
  RunFor(1.5f);
  // 2.5 s in, the second pass is a quarter done. A scroll that turned back at the end would read
  // 0.75.
  EXPECT_NEAR(renderer->material.mainTextureOffset.x, 0.25f, 0.02f) << "a new pass from 0";
}

TEST_F(AnimatedPropsTest, AMoverSwingsByItsOffsetInLocalOrWorldSpace) {
  auto parent = GameObject::Create("Parent");
  // Sets local and world x apart. A mover that mixed up the two spaces would drag the crate off x
  // 100, which the position check below catches; z is the same in both, so one expected swing
  // serves both cases.
  parent->transform()->set_position({100, 0, 0});
  for (const bool local : {true, false}) {
    auto go = GameObject::Create("Crate");
    go->transform()->SetParent(parent->transform(), false);
    auto mover = go->AddComponent<TweenMover>();
    mover->useLocal = local;
    mover->moveBy = {0, 0, 9};
    mover->moveTime = 1.0f;
    Step();
    RunFor(1.0f);
    EXPECT_NEAR(go->transform()->localPosition().z, 9.0f, 0.2f) << (local ? "local" : "world");
    EXPECT_NEAR(go->transform()->position().x, 100.0f, 0.01f);
    RunFor(1.0f);
    EXPECT_NEAR(go->transform()->localPosition().z, 0.0f, 0.2f) << "and back";
    Object::DestroyImmediate(go);
  }
}

}  // namespace
