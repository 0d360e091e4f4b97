/*
 * Checks that a canvas marker sits over a world object, frame by frame while follow is set and at
 * once when ScreenHooks hands it a new target. The fixture builds a camera, a canvas and a target;
 * Expected projects a world point to the screen and then into the canvas, and ExpectOver compares
 * the marker with that.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "entities/effects/screen_hooks.h"
#include "hud_scene.h"
#include "ui/hud/world_marker.h"

using namespace engine;

namespace {

class WorldMarkerTest : public HudScene {
 protected:
  Ref<Camera> camera;
  Ref<RectTransform> canvas;
  Ref<WorldMarker> marker;
  Ref<GameObject> player;

  void SetUp() override {
    HudScene::SetUp();
    auto cameraObject = GameObject::Create("Camera");
    cameraObject->set_tag("MainCamera");
    // From 60 up and 40 back, tilted 45 degrees down, the view meets the ground at z 20, so the
    // points used below all lie in front of the camera.
    cameraObject->transform()->set_position(Vector3(0, 60, -40));
    cameraObject->transform()->set_eulerAngles(Vector3(45, 0, 0));
    camera = cameraObject->AddComponent<Camera>();
    canvas = RectTransform::CreateGameObject("Canvas")->transform().As<RectTransform>();
    canvas->set_sizeDelta(Vector2(1080, 1920));
    player = GameObject::Create("Player");
    marker = Widget<WorldMarker>("Marker", [&](WorldMarker& m) {
      m.transform()->SetParent(canvas, false);
      m.canvasRect = canvas;
      m.target = player->transform();
    });
    Step();
  }
  // Where the marker belongs over `world`, in the canvas's space.
  Vector2 Expected(Vector3 world) const {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas, Vector2(screen.x, screen.y), camera, local);
    return local;
  }
  void ExpectOver(Vector3 world, const char* what) {
    const Vector2 expected = Expected(world);
    const Vector3 at = marker->transform()->localPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(at.y, expected.y, 1e-3f) << what;
    // The marker stays in the canvas plane; the depth of the projected point must not leak into z.
    EXPECT_FLOAT_EQ(at.z, 0.0f) << what;
  }
};

TEST_F(WorldMarkerTest, TheMarkerFollowsItsTargetOnlyWhileFollowIsSet) {
  player->transform()->set_position(Vector3(9, 9, 18));
  Step();
  EXPECT_EQ(marker->transform()->localPosition(), Vector3::zero()) << "not following yet";
  marker->follow = true;
  Step();
  ExpectOver(Vector3(9, 9, 18), "following");
  marker->follow = false;
  // Moved after follow is cleared, so a marker that still tracked would leave its old spot.
  player->transform()->set_position(Vector3(-9, 9, 27));
  Step();
  ExpectOver(Vector3(9, 9, 18), "stopped where it was");
}

// Play hands the marker a new target (the clone) and it is placed over it at once, following or not.
TEST_F(WorldMarkerTest, TheHookMovesTheMarkerOverANewTargetAtOnce) {
  auto clone = GameObject::Create("Clone");
  clone->transform()->set_position(Vector3(18, 9, 36));
  ScreenHooks::MarkWorldTarget(clone->transform());
  EXPECT_EQ(marker->target, clone->transform());
  // No Step has run since the hook and follow was never set, so the hook itself must have placed
  // the marker.
  ExpectOver(Vector3(18, 9, 36), "over the clone");
}

}  // namespace
