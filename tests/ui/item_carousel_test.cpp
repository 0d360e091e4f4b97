/*
 * Drives a carousel on a real scroll view by setting its position and speed, then checks where it
 * comes to rest, which slot is selected and when the tick plays. A release either snaps at once or
 * is watched until the coast is slow enough, and a touch stops a running snap. Stops are spread
 * evenly over the slots that are shown, so hiding one moves the others' stops. The last two tests
 * cover the buttons of a variant list: a button's set-up replaces its listener, and the list is
 * given its data with Setup before Build applies it.
 */
#include "ui/lists/item_carousel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress/player_progress.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "hud_scene.h"
#include "ui/lists/indexed_button.h"
#include "ui/lists/variant_button_list.h"

using namespace engine;

namespace {

// A 300-wide view over a 1300-wide strip of slots: 1000 units of scrolling.
class ItemCarouselTest : public HudScene {
 protected:
  Ref<ItemCarousel> carousel;
  Ref<ScrollRect> scroll;
  Ref<Text> label;

  // Must run before the other helpers, which use the objects it makes. A second call in one test
  // builds a new view and carousel and points the fields at them.
  void Build(int slots, float releaseSpeed = 1.0f, bool nearest = false) {
    sound->carouselTickClip = Clip("Audio/tick");
    auto canvasObject = RectTransform::CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto view = RectTransform::CreateGameObject("Scroll View", canvasObject->transform());
    view->transform().As<RectTransform>()->set_sizeDelta({300, 100});
    scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    auto strip = RectTransform::CreateGameObject("Content", view->transform());
    Ref<RectTransform> content = strip->transform().As<RectTransform>();
    // Anchored and pivoted at its left edge, the strip is measured from the view's left side, with
    // scroll position 0 at that end.
    content->set_anchorMin({0, 0.5f});
    content->set_anchorMax({0, 0.5f});
    content->set_pivot({0, 0.5f});
    content->set_sizeDelta({1300, 100});
    scroll->content = content;
    label = RectTransform::CreateGameObject("Label", canvasObject->transform())->AddComponent<Text>();
    carousel = Widget<ItemCarousel>("Carousel", [&](ItemCarousel& c) {
      c.scroll = scroll;
      c.releaseSpeed = releaseSpeed;
      c.snapToNearest = nearest;
      c.label = label;
      // The slots get no position of their own. A stop follows from the slot's place among the
      // shown ones: five slots give 0, 0.25, 0.5, 0.75 and 1.
      for (int i = 0; i < slots; ++i) {
        auto slot = RectTransform::CreateGameObject("Slot" + std::to_string(i), strip->transform());
        auto oscillator = slot->AddComponent<TransformOscillator>();
        oscillator->displayName = "slot " + std::to_string(i);
        c.slots.Add(oscillator);
      }
    });
    Step();
  }
  // Can be called after Build: the carousel has to count the shown slots when it needs them, not
  // once at the start.
  void Hide(int slot) { carousel->slots[slot]->gameObject()->SetActive(false); }
  // Released at `p` with horizontal velocity `v`; the position once the snap has run.
  float ReleaseAt(float p, float v) {
    carousel->SetScroll(p);
    // Position and speed are both in place before OnRelease, which judges the release by them.
    scroll->set_velocity({v, 0});
    carousel->OnRelease();
    // The extra 0.1 s makes sure that the snap has ended and not merely come close.
    RunFor(carousel->snapTime + 0.1f);
    return scroll->horizontalNormalizedPosition();
  }
};

TEST_F(ItemCarouselTest, AReleaseSnapsInTheFlingsDirectionAndNeverPastAnEnd) {
  struct Case {
    int slots;
    std::vector<int> hidden;
    bool nearest;
    float position;
    float velocity;
    float stop;
    const char* why;
  };
  // With five slots a position times 4 gives its place among the stops. 0.6 is 2.4, so forward is
  // stop 3 (0.75) while back and nearest are both stop 2 (0.5); 0.625 is 2.5 and rounds up to 3.
  // -0.05 is -0.2, whose next whole number is 0, so the expected 0.25 means the position counts as
  // 0 before the step is taken. A speed of 0 goes forward, a positive one back.
  const Case cases[] = {
      {5, {}, false, 0.6f, 0.0f, 0.75f, "a fling to the left goes on to the next stop"},
      {5, {}, false, 0.6f, 3.0f, 0.5f, "a fling to the right goes back to the stop behind"},
      {5, {}, true, 0.6f, 0.0f, 0.5f, "nearest: 0.1 from 0.5, 0.15 from 0.75"},
      {5, {}, true, 0.625f, 0.0f, 0.75f, "halfway goes to the higher stop"},
      {5, {}, false, 1.0f, 0.0f, 1.0f, "forward from the last stop stays on it"},
      {5, {}, false, 0.0f, 3.0f, 0.0f, "back from the first stop stays on it"},
      {5, {}, false, -0.05f, 0.0f, 0.25f, "pulled before the first stop, forward is the second"},
      {5, {3, 4}, false, 0.6f, 0.0f, 1.0f, "three shown slots: stops 0, 0.5 and 1"},
      {5, {3, 4}, false, 1.0f, 0.0f, 1.0f, "the last shown slot is the last stop"},
      {5, {3, 4}, true, 0.2f, 0.0f, 0.0f, "nearest among the shown stops"},
  };
  for (const Case& c : cases) {
    // The release speed of 4 lies above the fastest case, 3, so each release snaps at once and is
    // not left to coast.
    Build(c.slots, 4.0f, c.nearest);
    for (int slot : c.hidden) Hide(slot);
    EXPECT_NEAR(ReleaseAt(c.position, c.velocity), c.stop, 1e-4f) << c.why;
    EXPECT_FALSE(carousel->watchingRelease) << c.why;
  }
}

TEST_F(ItemCarouselTest, TheSelectionIsTheNearestShownStopAndTicksOnlyOnAChange) {
  Build(5);
  // Building and the first frame may already have played a tick, so later counts are compared with
  // this one.
  const int ticks = OneShots("Audio/tick");
  carousel->OnScroll(0.625f);
  EXPECT_EQ(carousel->selected, 3) << "2.5 + 0.5 = 3";
  EXPECT_EQ(label->text, "slot 3");
  carousel->OnScroll(0.625f);
  EXPECT_EQ(OneShots("Audio/tick"), ticks + 1) << "the same position again plays no tick";
  // 1.2 * 4 + 0.5 = 5.3 would be stop 5, one past the end; the -0.3 below gives -0.7, before the
  // start. Both are held to the nearest real slot.
  carousel->OnScroll(1.2f);
  EXPECT_EQ(carousel->selected, 4) << "clamped to the last stop";
  carousel->OnScroll(-0.3f);
  EXPECT_EQ(carousel->selected, 0);
  Hide(3);
  Hide(4);
  // Three slots remain, so the factor is now 2: 1.0 * 2 + 0.5 = 2.5 gives slot 2, not the hidden
  // slot 4.
  carousel->OnScroll(1.0f);
  EXPECT_EQ(carousel->selected, 2) << "the last shown slot";
  EXPECT_TRUE(carousel->Selected() == carousel->slots[2]);
}

TEST_F(ItemCarouselTest, WithFewerThanTwoShownSlotsNothingSnapsAndSlotZeroIsSelected) {
  Build(3);
  // 0.7 * 2 + 0.5 = 1.9 selects slot 1, so the later 0 is a real change and not the starting
  // value.
  carousel->OnScroll(0.7f);
  ASSERT_EQ(carousel->selected, 1);
  Hide(1);
  Hide(2);
  // One shown slot leaves no distance between stops to divide by, so the same position now has to
  // give slot 0.
  carousel->OnScroll(0.7f);
  EXPECT_EQ(carousel->selected, 0);
  // A snap stores its tween here, so an unchanged number means that neither call started one.
  const int before = carousel->snapTween;
  carousel->SnapForward();
  carousel->SnapToNearest();
  EXPECT_EQ(carousel->snapTween, before) << "no snap with one stop";
}

TEST_F(ItemCarouselTest, AReleaseFasterThanTheReleaseSpeedIsWatchedUntilItSlows) {
  // The limit is strict: a speed of 0 is not below a release speed of 0, so even a strip at rest
  // goes on being watched.
  Build(5, 0.0f);
  carousel->SetScroll(0.6f);
  scroll->set_velocity({0, 0});
  carousel->OnRelease();
  RunFor(1.0f);
  EXPECT_TRUE(carousel->watchingRelease) << "with a release speed of 0 nothing is ever slow enough";
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.6f, 1e-4f);

  Build(5, 50.0f);
  carousel->SetScroll(0.3f);
  // Well above the limit of 50, so the release has to wait while the scroll view slows the strip
  // down.
  scroll->set_velocity({-400, 0});
  carousel->OnRelease();
  EXPECT_TRUE(carousel->watchingRelease);
  ASSERT_TRUE(RunUntil([&] { return !carousel->watchingRelease; }, 5.0f)) << "the coast slows below 50";
  RunFor(carousel->snapTime + 0.1f);
  const float p = scroll->horizontalNormalizedPosition();
  // Which stop it reaches depends on how far the strip coasts, so the test asks just that p * 4 is
  // a whole number, as it is at each of the five stops.
  EXPECT_NEAR(p * 4.0f, std::round(p * 4.0f), 1e-3f) << "it came to rest on a stop, at " << p;
}

TEST_F(ItemCarouselTest, ATouchStopsARunningSnap) {
  Build(5);
  carousel->SetScroll(0.3f);
  // From 0.3 the next stop is 0.5. The touch comes one frame into that snap, so a held position
  // below 0.5 shows that it was cut short.
  carousel->SnapForward();
  Step();
  ASSERT_TRUE(tween::IsTweening(carousel->snapTween));
  input().PointerDown({5, 5});
  Step();
  EXPECT_FALSE(tween::IsTweening(carousel->snapTween));
  const float held = scroll->horizontalNormalizedPosition();
  RunFor(carousel->snapTime);
  EXPECT_LT(held, 0.5f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), held, 1e-3f);
}

class IndexedButtonTest : public HudScene {
 protected:
  Ref<IndexedButton> MakeButton(const std::string& name) {
    auto go = GameObject::Create(name);
    auto button = go->AddComponent<IndexedButton>();
    button->button = go->AddComponent<Button>();
    button->tintTarget = go->AddComponent<Image>();
    return button;
  }
};

TEST_F(IndexedButtonTest, OneClickPicksOnceAfterSeveralRebuildsAndALockedButtonNeverPicks) {
  auto button = MakeButton("Variant");
  std::vector<int> picks;
  const auto pick = [&](int i) { picks.push_back(i); };
  // If a set-up added its listener to the earlier ones, the single click below would pick three
  // times.
  for (int rebuild = 0; rebuild < 3; ++rebuild) button->Setup(2, true, pick, Color(1, 0, 0, 1));
  button->button->onClick.Invoke();
  EXPECT_EQ(picks, std::vector<int>{2}) << "three setups, one click, one pick";
  EXPECT_EQ(button->tintTarget->color, Color(1, 0, 0, 1));

  // Locking has to remove the picking listener as well, so the click logs a warning and the number
  // of picks stays at one.
  button->Setup(2, false, pick, Color(0, 0, 1, 1));
  button->button->onClick.Invoke();
  EXPECT_EQ(picks.size(), 1u) << "locked since: the old unlocked listener is gone";
  EXPECT_TRUE(log().Contains(IndexedButton::LockedWarning, LogLevel::Warning));
}

TEST_F(IndexedButtonTest, TheVariantListBuildsAButtonPerColourThatFits) {
  auto list = GameObject::Create("Variants")->AddComponent<VariantButtonList>();
  for (int i = 0; i < 3; ++i) list->buttons.Add(MakeButton("Variant" + std::to_string(i)));
  // An item's name is the list's prefix followed by the variant's index, so this unlocks the
  // button at index 1.
  PlayerProgress::Instance()->Unlock("hood_1");
  std::vector<int> picks;
  list->Setup("hood_", {Color(1, 0, 0, 1), Color(0, 1, 0, 1)}, [&](int i) { picks.push_back(i); });
  list->Build();
  EXPECT_FALSE(list->buttons[0]->unlocked) << "variant 0 needs its own item here";
  EXPECT_TRUE(list->buttons[1]->unlocked);
  EXPECT_FALSE(list->buttons[2]->gameObject()->activeSelf()) << "a spare button is hidden";
  // Variant 0 is locked, so this click adds nothing, and the single pick expected below comes from
  // the second button.
  list->buttons[0]->button->onClick.Invoke();
  list->buttons[1]->button->onClick.Invoke();
  EXPECT_EQ(picks, std::vector<int>{1});

  // The higher index goes first, so that the removal does not shift the other one. One button is
  // left for three colours, hence the "1 / 3" in the warning.
  list->buttons.RemoveAt(2);
  list->buttons.RemoveAt(1);
  list->Setup("hood_", {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)}, nullptr);
  list->Build();
  EXPECT_TRUE(log().Contains("VariantButtonList: 1 / 3", LogLevel::Warning)) << "more colours than buttons";
  EXPECT_TRUE(list->buttons[0]->gameObject()->activeSelf());
}

}  // namespace
