/*
 * Checks how a camera maps points between the world, the screen in pixels and the viewport, in
 * perspective and in orthographic projection. The fixture builds a camera at a given pose with a
 * fixed view size; the tests then compare its answers with worked-out numbers or send a point
 * there and back. The expected pixels take a 640x1136 screen with (0, 0) at the bottom left, and
 * the z of a screen point is its depth in front of the camera. The last test settles which camera
 * counts as the main one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class CameraTest : public EngineFixture {
 protected:
  Ref<Camera> MakeCamera(bool orthographic, Vector3 position, Vector3 euler, const std::string& tag = "Untagged") {
    auto go = GameObject::Create("Camera");
    go->set_tag(tag);
    go->transform()->set_position(position);
    go->transform()->set_eulerAngles(euler);
    auto cam = go->AddComponent<Camera>();
    // Both sizes are set whatever the projection, and the expected numbers below rest on them: 8
    // is half the height of the orthographic view in world units, 50 the full vertical angle in
    // degrees.
    cam->orthographic = orthographic;
    cam->orthographicSize = 8;
    cam->fieldOfView = 50;
    return cam;
  }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTripsForBothProjections) {
  struct Pose {
    Vector3 position, euler;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 40, -25}, {55, 0, 0}}, {{-7, 2, 9}, {10, 200, 5}}};
  const Vector3 points[] = {{0, 0, 0}, {4, -3, 30}, {-12, 8, 2}};
  for (bool ortho : {false, true})
    for (const Pose& pose : poses) {
      auto cam = MakeCamera(ortho, pose.position, pose.euler);
      for (Vector3 p : points) {
        // The depth in z is what makes the way back possible. At the first pose the point (0, 0,
        // 0) lies on the camera itself, at depth 0, which no perspective divide can undo.
        const Vector3 screen = cam->WorldToScreenPoint(p);
        if (screen.z <= cam->nearClipPlane) continue;  // behind the camera: no screen point to speak of
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 1e-3f, (ortho ? "orthographic at " : "perspective at ") +
                                                                  std::to_string(pose.euler.x) + " through " +
                                                                  std::to_string(p.x));
        const Vector3 viewport = cam->WorldToViewportPoint(p);
        ExpectNear(cam->ViewportToWorldPoint(viewport), p, 1e-3f, "viewport");
      }
      Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, TheViewEdgesMapToTheScreenEdges) {
  // fieldOfView 50: at depth d the view is 2 d tan 25° high; the width follows the 640x1136 screen.
  auto persp = MakeCamera(false, {0, 0, 0}, {0, 0, 0});
  const float halfHeight = 10.0f * std::tan(25.0f * Mathf::Deg2Rad);
  ExpectNear(persp->WorldToScreenPoint({0, halfHeight, 10}), {320, 1136, 10}, 1e-2f, "top centre");
  // Half the width is 4.663 * 640 / 1136 = 2.627, and y = 0 stays halfway up at 568.
  ExpectNear(persp->WorldToScreenPoint({-halfHeight * 640.0f / 1136.0f, 0, 10}), {0, 568, 10}, 1e-2f, "left");

  auto ortho = MakeCamera(true, {0, 0, -10}, {0, 0, 0});
  ExpectNear(ortho->WorldToScreenPoint({0, -8, 0}), {320, 0, 10}, 1e-3f, "orthographic bottom");

  Screen::SetResolution(1000, 500);
  // The camera was made before the resize. At 1000x500 the aspect is 2, so a half height of 8
  // gives a half width of 16.
  ExpectNear(ortho->WorldToViewportPoint({16, 8, 0}), {1, 1, 10}, 1e-4f, "aspect follows the screen");
  EXPECT_THROW(Screen::SetResolution(0, 100), ArgumentOutOfRangeException);
}

TEST_F(CameraTest, TheRayThroughTheScreenCentreRunsAlongTheForward) {
  for (bool ortho : {false, true}) {
    auto cam = MakeCamera(ortho, {5, 30, -20}, {40, 30, 0});
    const Vector3 forward = cam->transform()->forward();
    const Ray ray = cam->ScreenPointToRay({320, 568, 0});
    ExpectNear(ray.direction, forward, 1e-4f, ortho ? "orthographic" : "perspective");
    ExpectNear(ray.origin, cam->transform()->position() + forward * cam->nearClipPlane, 1e-3f, "starts on the near plane");

    const Ray corner = cam->ScreenPointToRay({0, 0, 0});
    // Any distance along the ray would do, since its points share one pixel; 50 is an example.
    const Vector3 onScreen = cam->WorldToScreenPoint(corner.GetPoint(50));
    EXPECT_NEAR(onScreen.x, 0, 1e-2f) << "a corner ray stays on its pixel";
    EXPECT_NEAR(onScreen.y, 0, 1e-2f);
    Object::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_TRUE(Camera::main() == nullptr);
  MakeCamera(false, {}, {});
  auto off = MakeCamera(false, {}, {}, "MainCamera");
  off->set_enabled(false);
  EXPECT_TRUE(Camera::main() == nullptr);
  auto main = MakeCamera(false, {}, {}, "MainCamera");
  MakeCamera(false, {}, {}, "MainCamera");
  EXPECT_TRUE(Camera::main() == main);
}

}  // namespace
