/*
 * Checks how anchors, pivot, size and anchored position together determine a rect and its local
 * position, and how screen points map into rects. Most expectations are plain arithmetic on a 400
 * by 200 panel whose pivot is its centre, so its corners lie at 200 and 100 units from the origin.
 * The remaining tests cover resizing the parent, reading and copying described fields, and a
 * canvas where one unit is one pixel.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform_utility.h"
#include "ui_test_scene.h"

using namespace engine;

namespace {

using RectTransformTest = testing_ui::UiFixture;

TEST_F(RectTransformTest, AnchorsPivotAndSizeLayTheRectOutInItsParent) {
  auto parent = RectOf(Widget("Panel", canvasObject, {320, 568}, {400, 200}, false));
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;            // in the rect's own space
    Vector3 localPosition;  // in the panel's space (its pivot is its centre)
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20, 0}},
      {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {0, 0, 100, 50},
       {-195, -95, 0}},
      {"stretched across, inset 10 each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180},
       {0, 0, 0}},
      {"stretched along the top, pivot on top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, -5}, {-200, -40, 400, 40},
       {0, 95, 0}},
  };
  for (const Case& c : cases) {
    auto rt = RectOf(RectTransform::CreateGameObject(c.name, parent));
    rt->set_anchorMin(c.anchorMin);
    rt->set_anchorMax(c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_sizeDelta(c.sizeDelta);
    rt->set_anchoredPosition(c.anchoredPosition);
    // The size is the anchor span plus sizeDelta, and the rect starts at minus pivot times size.
    // Stretched with a 10 inset, the width is 400 - 20 = 380 and the left edge is -0.5 * 380 =
    // -190.
    EXPECT_EQ(rt->rect(), c.rect) << c.name;
    // The anchor point in the panel plus the anchored position: for the bottom-left case, (-200,
    // -100) + (5, 5) = (-195, -95).
    EXPECT_EQ(rt->localPosition(), c.localPosition) << c.name;
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition) << c.name;
  }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentsRectChanges) {
  auto panel = RectOf(Widget("Panel", canvasObject, {320, 568}, {400, 200}, false));
  auto corner = RectOf(RectTransform::CreateGameObject("Close", panel));
  corner->set_anchorMin({1, 1});
  corner->set_anchorMax({1, 1});
  corner->set_anchoredPosition({-20, -20});
  auto grandchild = RectOf(RectTransform::CreateGameObject("Icon", corner));
  grandchild->set_anchoredPosition({3, 4});
  // The top-right corner moves from (200, 100) to (300, 150), so the child's local position goes
  // from (180, 80) to (280, 130) while its offset of -20 stays.
  panel->set_sizeDelta({600, 300});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-20, -20));
  EXPECT_EQ(corner->localPosition(), Vector3(280, 130, 0)) << "it follows the panel's top-right corner";
  EXPECT_EQ(grandchild->anchoredPosition(), Vector2(3, 4));

  // A tween moves the pose; the anchored position reads it back.
  corner->set_localPosition({0, 0, 0});
  // Worked backwards from the pose: (0, 0) minus the anchor at (300, 150).
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-300, -150));
}

TEST_F(RectTransformTest, ContentFieldsApplyInAnyOrderAndCopiesKeepThePose) {
  auto panel = RectOf(Widget("Panel", canvasObject, {320, 568}, {400, 200}, false));
  const auto fields = AllFields(RectTransform::StaticType());
  // Applies the fields one at a time, as content loading would meet them. Each key must name a
  // described field, since the result of the lookup is used directly.
  auto read = [&](const Ref<RectTransform>& rt, const char* text) {
    const json::Value v = json::Value::parse(text);
    ReadContext ctx;
    for (auto it = v.begin(); it != v.end(); ++it) FindField(RectTransform::StaticType(), it.key())
        ->Read(static_cast<Object*>(rt.Get()), it.value(), ctx);
  };
  auto a = RectOf(RectTransform::CreateGameObject("A", panel));
  auto b = RectOf(RectTransform::CreateGameObject("B", panel));
  read(a, R"({"anchoredPosition": [10, 10], "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [50, 50]})");
  read(b, R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [50, 50], "anchoredPosition": [10, 10]})");
  EXPECT_EQ(a->localPosition(), b->localPosition());
  // The anchor is the panel's bottom-left corner, so (-200, -100) + (10, 10) gives this position.
  EXPECT_EQ(a->localPosition(), Vector3(-190, -90, 0));

  auto copy = RectOf(RectTransform::CreateGameObject("Copy", panel));
  // A pose unlike that of the source, so a field copy that disturbed it would show below.
  copy->set_localPosition({7, 8, 0});
  CloneMap map;
  for (const FieldInfo* f : fields) f->Copy(static_cast<const Object*>(a.Get()), static_cast<Object*>(copy.Get()), map);
  EXPECT_EQ(copy->sizeDelta(), Vector2(50, 50));
  EXPECT_EQ(copy->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(copy->localPosition(), Vector3(7, 8, 0)) << "a copy's pose is copied with the transform, not here";
}

TEST_F(RectTransformTest, ScreenPointsMeetRectsOnAScreenPlaneCanvas) {
  auto button = RectOf(Widget("Button", canvasObject, {100, 200}, {40, 20}));
  Step();
  Vector2 local;
  // No camera is passed for a canvas lying on the screen plane. The result is measured from the
  // pivot: (110 - 100, 195 - 200) = (10, -5).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {110, 195}, nullptr, local));
  EXPECT_EQ(local, Vector2(10, -5));
  // The rect spans 80 to 120 across and 190 to 210 up. Its min corner counts as inside, so rects
  // that share an edge do not both claim a point on it.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {80, 190}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {120, 200})) << "the max edge is outside";
  EXPECT_EQ(button->position(), Vector3(100, 200, 0)) << "one world unit per pixel";
  const Array<Vector3> corners = button->GetWorldCorners();
  // Corner 0 is the bottom-left one and corner 2 the one diagonally opposite.
  EXPECT_EQ(corners[0], Vector3(80, 190, 0));
  EXPECT_EQ(corners[2], Vector3(120, 210, 0));
}

}  // namespace
