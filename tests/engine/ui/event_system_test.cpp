/*
 * Drives pointer input through the UI and checks which object gets selected and which button
 * clicks. Buttons made by the fixture append to one shared list, both from a persistent call and
 * from a run-time listener, so a full click leaves two entries in a known order. A tap needs two
 * steps: the first delivers the press, which settles the selection, and the second delivers the
 * release, which may click. Tests therefore look at the selection after the first step and at the
 * clicks after the second.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui_test_scene.h"

using namespace engine;

namespace {

// Shared by the persistent target and the listeners, so it records the order between them. It
// outlives a single test, which is why SetUp empties it.
std::vector<std::string> clicks;

class ClickTarget : public MonoBehaviour {
  ENGINE_OBJECT(ClickTarget, MonoBehaviour)
  void Clicked(int stars) { clicks.push_back("persistent " + std::to_string(stars)); }
  // Persistent calls name their method by a string, so the method is described here under the same
  // name that MakeButton uses.
  static void Describe(TypeBuilder<ClickTarget>& t) { t.Method("Clicked", &ClickTarget::Clicked); }
};

class EventSystemTest : public testing_ui::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    clicks.clear();
    target = GameObject::Create("Prompt")->AddComponent<ClickTarget>();
  }
  // A button whose click runs a persistent call with its label's number and a run-time listener.
  Ref<Button> MakeButton(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size,
                         int stars = 1) {
    auto button = Widget(name, parent, at, size)->AddComponent<Button>();
    // The argument is stored with the call: a button made with 3 stars records "persistent 3".
    button->onClick.persistentCalls.push_back({Ref<Object>(target.Get()), "Clicked", MethodArg{stars}});
    // The name is captured by value because the listener runs long after the caller's string may
    // be gone.
    button->onClick.AddListener([name] { clicks.push_back(name + " listener"); });
    return button;
  }
  // Empties the list as it reads it, so each check sees only the clicks since the previous one.
  std::vector<std::string> TakeClicks() {
    auto out = clicks;
    clicks.clear();
    return out;
  }
  Ref<ClickTarget> target;
};

using Lines = std::vector<std::string>;

TEST_F(EventSystemTest, APressSelectsTheButtonAndItsReleaseClicksIt) {
  auto star = MakeButton("Star3", canvasObject, {320, 300}, {200, 100}, 3);
  // The button is centred on (320, 300) and measures 200 by 100, so it spans 220 to 420 across and
  // 250 to 350 up; this point is off centre but inside.
  input().Tap({300, 320});
  Step();
  EXPECT_TRUE(Selected() == star->gameObject()) << "selected on the press";
  EXPECT_EQ(TakeClicks(), Lines{}) << "no click before the release";
  Step();
  EXPECT_EQ(TakeClicks(), (Lines{"persistent 3", "Star3 listener"})) << "persistent calls first, then listeners";
  EXPECT_TRUE(Selected() == star->gameObject()) << "the selection outlives the click";
}

TEST_F(EventSystemTest, APressOnNothingOrOnAPlainGraphicClearsTheSelection) {
  MakeButton("Play", canvasObject, {320, 300}, {200, 100});
  Widget("Backdrop", canvasObject, {320, 900}, {640, 200});
  // The first point has nothing under it; the second lies on the backdrop, a graphic without a
  // button.
  for (Vector2 elsewhere : {Vector2{50, 50}, Vector2{320, 900}}) {
    input().Tap({320, 300});
    Step();
    Step();
    ASSERT_TRUE(Selected() != nullptr);
    input().Tap(elsewhere);
    Step();
    EXPECT_TRUE(Selected() == nullptr) << "pressed at " << elsewhere;
    // Lets the release of this tap pass before the next round begins its own.
    Step();
  }
  // Two rounds with one button tap each, and two entries per click, make four.
  EXPECT_EQ(TakeClicks().size(), 4u) << "only the two taps on the button clicked";
}

TEST_F(EventSystemTest, TheTopmostRaycastTargetTakesThePressAndOthersFallThrough) {
  struct Case {
    const char* name;
    bool overlayIsTarget;
    Lines clicked;
  };
  const Case cases[] = {
      {"a later sibling that is not a raycast target lets the press through", false, {"persistent 1", "Under listener"}},
      {"a later sibling that is a raycast target takes it", true, {}},
  };
  for (const Case& c : cases) {
    auto under = MakeButton("Under", canvasObject, {320, 568}, {300, 300});
    // Larger than the button on every side, so only the raycastTarget flag decides whether the
    // press gets through.
    auto overlay = Widget("Glow", canvasObject, {320, 568}, {400, 400});
    overlay->GetComponent<Image>()->raycastTarget = c.overlayIsTarget;
    input().Tap({320, 568});
    Step();
    Step();
    EXPECT_EQ(TakeClicks(), c.clicked) << c.name;
    EXPECT_EQ(Selected() == under->gameObject(), !c.overlayIsTarget) << c.name;
    // Both widgets must go, or those of the first case would still lie under the second one's.
    Object::DestroyImmediate(under->gameObject());
    Object::DestroyImmediate(overlay);
  }

  // A child draws over its parent, a later sibling over an earlier one; re-ordering siblings re-orders them.
  auto first = MakeButton("First", canvasObject, {320, 568}, {300, 300}, 1);
  auto second = MakeButton("Second", canvasObject, {320, 568}, {300, 300}, 2);
  // The position counts from the parent's bottom-left corner, so (150, 150) in a 300 by 300 parent
  // puts the child at the same screen centre as its parent.
  auto child = MakeButton("Child", first->gameObject(), {150, 150}, {50, 50}, 3);
  input().Tap({320, 568});
  Step();
  Step();
  // The drawing order is First, Child, Second, so Second is on top even though Child is nested
  // deeper.
  EXPECT_EQ(TakeClicks(), (Lines{"persistent 2", "Second listener"}));
  // Now the order is Second, First, Child, which brings Child to the top.
  second->transform()->SetAsFirstSibling();
  input().Tap({320, 568});
  Step();
  Step();
  EXPECT_EQ(TakeClicks(), (Lines{"persistent 3", "Child listener"}));
  // All three buttons lie under the point, including the two that did not get the press.
  EXPECT_EQ(UiSystem::Current().RaycastAll({320, 568}).size(), 3u);
}

TEST_F(EventSystemTest, OnlyAnInteractableButtonReleasedWhereItWasPressedClicks) {
  struct Case {
    const char* name;
    bool interactable, groupInteractable;
    Vector2 releaseAt;
    bool selected, clicked;
  };
  const Case cases[] = {
      {"interactable, released on it", true, true, {320, 300}, true, true},
      {"not interactable", false, true, {320, 300}, false, false},
      {"under a non-interactable group", true, false, {320, 300}, false, false},
      {"released off the button", true, true, {320, 700}, true, false},
      {"released on another button", true, true, {320, 900}, true, false},
  };
  for (const Case& c : cases) {
    // An empty panel at the canvas origin: it adds no graphic to hit and leaves the button's
    // coordinates equal to screen pixels, while its group still governs the button.
    auto panel = Widget("Panel", canvasObject, {0, 0}, {0, 0}, false);
    panel->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    auto button = MakeButton("Button", panel, {320, 300}, {200, 100});
    button->interactable = c.interactable;
    MakeButton("Other", canvasObject, {320, 900}, {200, 100});
    input().PointerDown({320, 300});
    input().PointerUp(c.releaseAt, 1);
    Step();
    EXPECT_EQ(Selected() == button->gameObject(), c.selected) << c.name;
    Step();
    // Both buttons record their clicks in the same list, so zero also proves that the button under
    // the release did not click.
    EXPECT_EQ(TakeClicks().size(), c.clicked ? 2u : 0u) << c.name;
    Object::DestroyImmediate(panel);
    // Destroying the panel takes its button along, but this one hangs directly on the canvas and
    // has to be removed by itself.
    Object::DestroyImmediate(GameObject::Find("Other"));
  }
}

TEST_F(EventSystemTest, ACameraCanvasHitsWhereItsRectsShowOnScreen) {
  auto camObject = GameObject::Create("Main Camera");
  camObject->transform()->set_position({10, 20, -30});
  camObject->transform()->set_eulerAngles({20, 30, 0});
  auto cam = camObject->AddComponent<Camera>();
  canvas->worldCamera = cam;
  canvas->planeDistance = 50;
  auto button = MakeButton("Pause", canvasObject, {100, 1000}, {80, 80});
  // The canvas is placed in front of the camera during the step; the world positions below depend
  // on that.
  Step();

  EXPECT_EQ(canvasObject->transform()->position(), camObject->transform()->position() +
                                                        camObject->transform()->forward() * 50.0f);
  const Vector3 centre = cam->WorldToScreenPoint(button->transform()->position());
  EXPECT_NEAR(centre.x, 100, 1e-2f);
  EXPECT_NEAR(centre.y, 1000, 1e-2f);
  // The canvas plane faces the camera squarely, so even a button far from its centre has a depth
  // equal to the plane distance.
  EXPECT_NEAR(centre.z, 50, 1e-3f);
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(button->gameObject()), {130, 990}, cam,
                                                                       local));
  EXPECT_NEAR(local.x, 30, 1e-2f);
  EXPECT_NEAR(local.y, -10, 1e-2f);

  input().Tap({130, 990});
  Step();
  Step();
  EXPECT_EQ(TakeClicks().size(), 2u);
  // The button reaches 40 pixels from its centre at x 100, so its right edge is at 140: the tap at
  // 130 hit and this one at 150 misses.
  input().Tap({150, 990});
  Step();
  EXPECT_TRUE(Selected() == nullptr) << "just outside the 80-pixel button";
}

TEST_F(EventSystemTest, CurrentIsTheFirstEnabledEventSystem) {
  auto second = GameObject::Create("EventSystem2")->AddComponent<EventSystem>();
  EXPECT_TRUE(EventSystem::current() == eventSystem);
  eventSystem->set_enabled(false);
  EXPECT_TRUE(EventSystem::current() == second);
  // The fixture's own event system is still disabled, so none is left to be current.
  Object::DestroyImmediate(second->gameObject());
  EXPECT_TRUE(EventSystem::current() == nullptr);
}

}  // namespace
