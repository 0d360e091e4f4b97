/*
 * Checks that a canvas following a camera regains its place, size and scale after a change to the
 * camera, the screen or the canvas itself. Every case steps once to settle, makes its change,
 * steps again and compares the canvas with values worked out afresh from the camera. The changes
 * are not undone, so later cases run on top of earlier ones.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "ui_test_scene.h"

using namespace engine;

namespace {

using CanvasTest = testing_ui::UiFixture;

// The UI pass skips a canvas whose inputs are as it left them; any of them changing must place it anew.
TEST_F(CanvasTest, ACameraCanvasIsPlacedAgainWhenAnythingItFollowsChanges) {
  auto rig = GameObject::Create("Rig");
  auto camObject = GameObject::Create("Camera");
  camObject->transform()->SetParent(rig->transform(), false);
  auto cam = camObject->AddComponent<Camera>();
  canvas->worldCamera = cam;
  canvas->planeDistance = 50;
  auto rect = canvasObject->transform().As<RectTransform>();
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the camera moves", [&] { camObject->transform()->set_position({3, 4, 5}); }},
      {"the camera's parent turns", [&] { rig->transform()->set_eulerAngles({0, 90, 0}); }},
      {"the camera widens its view", [&] { cam->fieldOfView = 80; }},
      {"the plane comes nearer", [&] { canvas->planeDistance = 20; }},
      {"the screen changes size", [] { Screen::SetResolution(800, 600); }},
      {"someone moves the canvas", [&] { rect->set_position({100, 100, 100}); }},
      {"someone resizes the canvas", [&] { rect->set_sizeDelta({1, 1}); }},
  };
  for (const Case& c : cases) {
    // The canvas has to be placed before the change, or in the first case its first placement
    // would pass for a reaction to the camera's move.
    Step();
    c.change();
    Step();
    const Transform& eye = *camObject->transform();
    EXPECT_EQ(rect->position(), eye.position() + eye.forward() * canvas->planeDistance) << c.name;
    EXPECT_TRUE(ExactlyEquals(rect->sizeDelta(), Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))))
        << c.name;
    // World height seen at the plane divided by screen height in pixels is the scale at which one
    // canvas unit covers one pixel.
    const Vector3 top = cam->ViewportToWorldPoint({0.5f, 1.0f, canvas->planeDistance});
    const Vector3 bottom = cam->ViewportToWorldPoint({0.5f, 0.0f, canvas->planeDistance});
    EXPECT_NEAR(rect->localScale().y, Vector3::Distance(top, bottom) / static_cast<float>(Screen::height()), 1e-5f)
        << c.name;
  }
}

}  // namespace
