/*
 * Plays scripted pointer gestures on a scroll view, frame by frame, and checks how its list
 * follows, coasts, springs back and takes a click away from a button. SetUp builds a list whose
 * offset reads directly as the distance scrolled. Drag queues a whole gesture but returns before
 * its release is handled, so a test has to Step once more before it looks at coasting or at the
 * end of the drag.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "ui_test_scene.h"

using namespace engine;

namespace {

class CountingScrollRect : public ScrollRect {
  ENGINE_OBJECT(CountingScrollRect, ScrollRect)
  int endDrags = 0;
  void OnEndDrag(const PointerEventData& eventData) override {
    ScrollRect::OnEndDrag(eventData);
    ++endDrags;
  }
};

class ScrollRectTest : public testing_ui::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A 300x300 view in the middle of the screen over a 300x1000 list whose top starts at the view's top.
    auto view = Widget("Scroll View", canvasObject, {320, 568}, {300, 300});
    scroll = view->AddComponent<CountingScrollRect>();
    scroll->horizontal = false;
    auto list = RectTransform::CreateGameObject("Content", view->transform());
    content = RectOf(list);
    // With both anchors at the parent's top centre and the pivot on the list's top edge,
    // anchoredPosition.y is the distance scrolled: 0 at the top, 1000 - 300 = 700 at the end.
    content->set_anchorMin({0.5f, 1});
    content->set_anchorMax({0.5f, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({300, 1000});
    content->set_anchoredPosition({0, 0});
    scroll->content = content;
  }
  // Down at `from`, past the drag threshold, then to `to`, then up: the drag runs from the threshold point.
  void Drag(Vector2 from, Vector2 to) {
    input().PointerDown(from);
    input().PointerMove({from.x, from.y + (to.y > from.y ? 6.0f : -6.0f)}, 1);
    input().PointerMove(to, 2);
    input().PointerUp(to, 3);
    // Three frames consume the events stamped 0, 1 and 2; the release stamped 3 stays queued for
    // the caller's next Step.
    for (int i = 0; i < 3; ++i) Step();
  }
  Ref<CountingScrollRect> scroll;
  Ref<RectTransform> content;
};

TEST_F(ScrollRectTest, ADragMovesTheContentThenItCoastsToARest) {
  // The threshold move ends at y 574, so the list follows 674 - 574 = 100.
  Drag({320, 568}, {320, 674});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100.0f) << "moved with the pointer past the threshold";
  EXPECT_TRUE(scroll->dragging());
  EXPECT_EQ(scroll->endDrags, 0);
  Step();
  EXPECT_EQ(scroll->endDrags, 1) << "EndDrag fires on the release";
  EXPECT_FALSE(scroll->dragging());
  const float afterRelease = content->anchoredPosition().y;
  EXPECT_GT(afterRelease, 100.0f) << "the release frame already coasts";
  EXPECT_GT(scroll->velocity().y, 0.0f);

  const float speedBefore = scroll->velocity().y;
  Step();
  EXPECT_LT(scroll->velocity().y, speedBefore) << "the velocity decays";
  RunFor(6.0f);
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  const float rest = content->anchoredPosition().y;
  EXPECT_GT(rest, afterRelease);
  EXPECT_LE(rest, 700.0f) << "never past the end of the list";
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f) << "horizontal scrolling is off";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - rest / 700.0f, 1e-4f);
}

TEST_F(ScrollRectTest, AnElasticListPulledPastItsEndSpringsBack) {
  // The list starts at its top, so the 194 units from 562 down to 368 are all over-pull.
  Drag({320, 568}, {320, 368});
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -200.0f) << "pulling past the end gives less than the pointer moved";
  Step();
  RunFor(1.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
  EXPECT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, DraggingTheListFromAButtonTakesTheClickAway) {
  auto row = Widget("Row", content->gameObject(), {150, 950}, {300, 100});
  int clicked = 0;
  row->AddComponent<Button>()->onClick.AddListener([&] { ++clicked; });
  // The list's top row sits at the view's top: screen y 718 down to 618.
  input().Tap({320, 668});
  Step();
  Step();
  EXPECT_EQ(clicked, 1);
  // The row rises 94 with the finger, to 712..812, so the release at 768 is still over it: the
  // drag cancels the click, not a missed target.
  Drag({320, 668}, {320, 768});
  Step();
  EXPECT_EQ(clicked, 1) << "a drag is not a click";
  EXPECT_EQ(scroll->endDrags, 1);
}

}  // namespace
