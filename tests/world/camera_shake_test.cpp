// The drifting object: one speed drawn at its start, then a forward move of speed × scaled frame time.
#include <gtest/gtest.h>

#include "../support/game_fixture.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_builder.h"
#include "world/camera/camera_shake.h"

using namespace engine;

namespace {

class CameraShakeTest : public GameFixture {
 protected:
  // The drifter comes back before its start has run, so a test can still set its range or
  // rotation; the speed is drawn in the first Step after this call.
  Ref<CameraShake> Drifter(Vector3 at) {
    Ref<GameObject> go = GameObject::Create("Drifter");
    go->transform()->set_position(at);
    return go->AddComponent<CameraShake>();
  }
};

TEST_F(CameraShakeTest, ItDrawsOneSpeedAtStartAndDriftsForwardBySpeedTimesTheFrameTime) {
  // The draw is scripted ahead of the first Step, where it is consumed. At speed 6 a 0.25 s frame
  // moves 6 × 0.25 = 1.5, taking z from 10 to 11.5.
  Random::ScriptForTests({6.0});
  Ref<CameraShake> drifter = Drifter(Vector3(3, 4, 10));
  EXPECT_FLOAT_EQ(drifter->speedMin, 1.0f);
  EXPECT_FLOAT_EQ(drifter->speedMax, 20.0f);
  Step(0.25f);  // its start, then its first frame's move
  EXPECT_FLOAT_EQ(drifter->speed, 6.0f);
  EXPECT_NEAR(drifter->transform()->position().z, 11.5f, 1e-4f) << "first frame";
  for (int frame = 2; frame <= 60; ++frame) Step(0.25f);
  EXPECT_FLOAT_EQ(drifter->speed, 6.0f) << "drawn once, not per frame";
  // The 59 further frames add 88.5, ending at z = 100; the looser tolerance leaves room for float
  // error summed over the frames.
  EXPECT_NEAR(drifter->transform()->position().z, 11.5f + 59 * 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(drifter->transform()->position().x, 3.0f);
  EXPECT_FLOAT_EQ(drifter->transform()->position().y, 4.0f);

  // Play time drives it: slow motion slows the drift.
  Time::set_timeScale(0.25f);
  // Measured from the current z, so the earlier rounding stays out of the check. A 0.2 s step at
  // scale 0.25 gives 0.05 s of play time, a move of 0.3.
  const float z = drifter->transform()->position().z;
  Step(0.2f);
  EXPECT_NEAR(drifter->transform()->position().z, z + 6.0f * 0.05f, 1e-4f);
}

TEST_F(CameraShakeTest, ATurnedObjectDriftsTheWayItFaces) {
  Random::ScriptForTests({4.0});
  Ref<CameraShake> drifter = Drifter(Vector3(0, 0, 0));
  // A yaw of 90 degrees turns forward from +z to +x, so 4 × 0.25 = 1 lands on x and z stays at 0.
  drifter->transform()->set_eulerAngles(Vector3(0, 90, 0));
  Step(0.25f);
  EXPECT_NEAR(drifter->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(drifter->transform()->position().z, 0.0f, 1e-4f);
}

TEST_F(CameraShakeTest, TheSpeedIsDrawnWithinTheAuthoredRange) {
  struct Case {
    float speedMin, speedMax;
    double drawn;
    float speed;
  };
  // A draw outside the range is held to its ends, both of which a draw may reach.
  const Case cases[] = {{1, 20, 1, 1}, {1, 20, 20, 20}, {1, 20, 40, 20}, {2, 2, 9, 2}, {5, 8, 6.5, 6.5}};
  for (const Case& c : cases) {
    Random::ScriptForTests({c.drawn});
    Ref<CameraShake> drifter = Drifter(Vector3::zero());
    // The range must be in place before Step, because the start reads it once for the draw.
    drifter->speedMin = c.speedMin;
    drifter->speedMax = c.speedMax;
    Step();
    EXPECT_FLOAT_EQ(drifter->speed, c.speed) << c.speedMin << ".." << c.speedMax << " drew " << c.drawn;
    Object::DestroyImmediate(drifter->gameObject());
  }
  // With no scripted value the exact speed is unknown, so only the default bounds of 1 and 20 are
  // checked.
  Ref<CameraShake> unscripted = Drifter(Vector3::zero());
  Step();
  EXPECT_GE(unscripted->speed, 1.0f);
  EXPECT_LE(unscripted->speed, 20.0f);
}

TEST_F(CameraShakeTest, SceneDataNamesItAndSetsItsRange) {
  SceneSpec spec;
  spec.name = "drift";
  ObjectSpec object;
  object.id = "cloud";
  object.components.push_back({.type = "CameraShake", .fields = {{"speedMin", 2.0}, {"speedMax", 3.0}}});
  spec.objects.push_back(object);
  RegisterScene("drift", [spec] { ContentBuilder::Build(spec); });
  // Scripted before the load because the drifter's start runs within it: the speed is checked with
  // no Step in between. As 2.5 also fits the default range, the speedMin and speedMax checks are
  // what prove the scene data arrived.
  Random::ScriptForTests({2.5});
  LoadSceneNow("drift");
  Ref<CameraShake> drifter = Object::FindObjectOfType<CameraShake>();
  ASSERT_FALSE(drifter == nullptr);
  EXPECT_FLOAT_EQ(drifter->speedMin, 2.0f);
  EXPECT_FLOAT_EQ(drifter->speedMax, 3.0f);
  EXPECT_FLOAT_EQ(drifter->speed, 2.5f);
}

}  // namespace
