// The camera trails the character it follows: each step is followed over a multiple of its own duration,
// only on the followed axes, and re-targeting or snapping keeps the framing.
#include <gtest/gtest.h>

#include "../support/game_fixture.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_engine.h"
#include "entities/character/character_base.h"
#include "entities/player/player_character.h"
#include "world/camera/camera_follow.h"

using namespace engine;

namespace {

// The helpers At() and TweenTime() read the camera member, so a test must assign it before calling
// either.
class CameraFollowTest : public GameFixture {
 protected:
  Ref<CameraFollow> camera;

  Ref<CharacterBase> Character(Vector3 at, const char* name = "Character") {
    Ref<GameObject> go = GameObject::Create(name);
    go->transform()->set_position(at);
    return go->AddComponent<CharacterBase>();
  }
  Ref<CameraFollow> Camera(Vector3 at) {
    Ref<GameObject> go = GameObject::Create("Camera");
    go->transform()->set_position(at);
    return go->AddComponent<CameraFollow>();
  }
  // Looks the follow up by the id the camera holds and gives its full duration, not the time left.
  // The -1 for no running tween can't be mistaken for a real duration.
  float TweenTime() {
    tween::Tween* running = tween::TweenEngine::Current().Find(camera->moveTweenId);
    return running != nullptr ? running->duration : -1.0f;
  }
  Vector3 At() { return camera->transform()->position(); }
};

TEST_F(CameraFollowTest, AHalfSecondStepIsFollowedOverOneSecondThenEachLaterOneOverOneAndAHalf) {
  Ref<CharacterBase> character = Character(Vector3(9, 0, 18));
  camera = Camera(Vector3(9, 40, -30));
  camera->followZ = true;
  // Linear easing is what makes the half-way check below valid: half the time is then half the
  // distance.
  camera->followEase = tween::EaseType::linear;
  // The offset is taken here as character minus camera, z 18 - (-30) = 48, so from now on the
  // camera aims at the character's z minus 48.
  camera->SetTarget(character);
  EXPECT_EQ(camera->moveTweenId, -1) << "no follow before the first step";

  // The goal is z 27 - 48 = -21. The first follow takes twice the step's 0.5 seconds, and half way
  // from -30 to -21 is -25.5.
  character->RaiseMoved(Vector3(9, 0, 27), 0.5f);
  const int first = camera->moveTweenId;
  EXPECT_FLOAT_EQ(TweenTime(), 1.0f);
  RunFor(0.5f);
  EXPECT_NEAR(At().z, -25.5f, 0.2f) << "half way after half the time";

  // This step arrives while the first follow is still running. The new goal is 36 - 48 = -12, and
  // the time is now three times the step's 0.5 seconds.
  character->RaiseMoved(Vector3(9, 0, 36), 0.5f);
  EXPECT_FALSE(tween::IsTweening(first)) << "the running follow gives way";
  EXPECT_FLOAT_EQ(TweenTime(), 1.5f);
  RunFor(1.6f);
  EXPECT_FLOAT_EQ(At().z, -12.0f) << "it catches up after the character stops";

  // The second follow has ended by now, so the factor of three depends on an earlier follow having
  // run, not on one being interrupted.
  character->RaiseMoved(Vector3(9, 0, 45), 0.5f);
  EXPECT_FLOAT_EQ(TweenTime(), 1.5f) << "once a follow has run, every later one takes the longer time";
}

struct AxisCase {
  const char* name;
  bool x, y, z;
  float minX, maxX;
  Vector3 step;
  Vector3 goal;
};

class CameraAxisTest : public CameraFollowTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(CameraAxisTest, OnlyFollowedAxesMoveAndXStaysInItsRange) {
  const AxisCase& c = GetParam();
  // Offset from the character at (9, 0, 18) to the camera at (5, 40, -30): x from the clamped x.
  Ref<CharacterBase> character = Character(Vector3(9, 0, 18));
  camera = Camera(Vector3(5, 40, -30));
  camera->followX = c.x;
  camera->followY = c.y;
  camera->followZ = c.z;
  // The range has to be in place before SetTarget, because the offset is computed from the
  // character's x after clamping to it.
  camera->minX = c.minX;
  camera->maxX = c.maxX;
  camera->SetTarget(character);
  // A first follow lasts twice the step, here 0.5 seconds, so the one-second run below sees it
  // finish. For "x and y" the offset is (9 - 5, 0 - 40), which gives x 27 - 4 = 23 and y 9 + 40 =
  // 49.
  character->RaiseMoved(c.step, 0.25f);
  RunFor(1.0f);
  EXPECT_EQ(At(), c.goal) << c.name;
  // The goal keeps the camera's own coordinate on an axis that is not followed, so it matches the
  // final position in full.
  EXPECT_EQ(camera->goal, c.goal) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraAxisTest,
    ::testing::Values(
        AxisCase{"none", false, false, false, 1, 1, Vector3(90, 9, 90), Vector3(5, 40, -30)},
        AxisCase{"z", false, false, true, 1, 1, Vector3(90, 9, 90), Vector3(5, 40, 42)},
        AxisCase{"x and y", true, true, false, -100, 100, Vector3(27, 9, 90), Vector3(23, 49, -30)},
        AxisCase{"x clamped high", true, false, false, -18, 18, Vector3(90, 0, 18), Vector3(14, 40, -30)},
        // A fixed range: the offset came from x = 1, so the camera's x is 1 - (1 - 5) whatever the step.
        AxisCase{"x fixed", true, false, false, 1, 1, Vector3(-90, 0, 18), Vector3(5, 40, -30)}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a parameterized test name, so
      // the spaces in the case names must go.
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(CameraFollowTest, ReTargetingMovesTheSubscriptionAndTheSameCharacterIsHeardOnce) {
  Ref<CharacterBase> first = Character(Vector3(0, 0, 0), "First");
  Ref<CharacterBase> second = Character(Vector3(0, 0, 90), "Second");
  camera = Camera(Vector3(0, 40, -30));
  camera->followZ = true;
  camera->SetTarget(first);
  camera->SetTarget(first);
  EXPECT_EQ(first->Moved.Count(), 1) << "not subscribed twice";

  camera->SetTarget(second);
  EXPECT_EQ(first->Moved.Count(), 0);
  EXPECT_EQ(second->Moved.Count(), 1);
  EXPECT_TRUE(camera->followTarget == second);
  // The z part is 90 - (-30) = 120 and y is 0 - 40. The x part is 1, not 0, because the
  // character's x of 0 is first clamped to the default range.
  EXPECT_EQ(camera->offset, Vector3(1, -40, 120)) << "the offset is taken again from where both stand (x clamped)";
  first->RaiseMoved(Vector3(0, 0, 900), 0.5f);
  EXPECT_EQ(camera->moveTweenId, -1) << "the former target is no longer followed";
}

TEST_F(CameraFollowTest, ASnapPlacesTheCameraAtOnceAndARunningFollowCannotDragItBack) {
  Ref<CharacterBase> character = Character(Vector3(0, 0, 0));
  camera = Camera(Vector3(0, 40, -30));
  camera->followZ = true;
  camera->SetTarget(character);
  character->RaiseMoved(Vector3(0, 0, 9), 0.5f);
  // The follow lasts one second, so after a quarter of it the tween is still moving the camera
  // when the snap comes.
  RunFor(0.25f);
  const int running = camera->moveTweenId;

  camera->SnapTo(Vector3(0, 0, 450));
  // The offset in z is 0 - (-30) = 30, hence 450 - 30 = 420.
  EXPECT_EQ(At(), Vector3(0, 40, 420)) << "the offset is kept";
  EXPECT_FALSE(tween::IsTweening(running));
  // Longer than the 0.75 seconds the cancelled follow had left, so a tween that survived the snap
  // would show in the position.
  RunFor(1.5f);
  EXPECT_EQ(At(), Vector3(0, 40, 420));
}

TEST_F(CameraFollowTest, AtStartItFollowsTheCurrentPlayer) {
  Ref<GameObject> go = GameObject::Create("Player");
  Ref<PlayerCharacter> player = go->AddComponent<PlayerCharacter>();
  camera = Camera(Vector3(0, 40, -30));
  // SetTarget is never called here. The player exists before this step, and the camera finds it by
  // itself.
  Step();
  EXPECT_TRUE(camera->followTarget == player);
}

}  // namespace
