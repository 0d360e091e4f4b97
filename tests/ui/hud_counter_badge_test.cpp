/*
 * Gives a counter badge a series of values and samples its scale and label on every frame, so that
 * both the way there and the resting state are checked. The first test runs a table of cases on
 * one badge: the earlier calls of a case put it in a state, the call under test is sampled until
 * its tween ends, and the badge is then reset by hand for the next case. The second test covers a
 * repeated value and a value that arrives while a pop is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "hud_scene.h"
#include "ui/hud/hud_counter_badge.h"
#include "ui/hud/world_marker.h"

using namespace engine;

namespace {

// The two arguments of one SetValue call. showZero decides whether a 0 is displayed like other
// numbers or hides the badge.
struct Call {
  int value;
  bool showZero;
};

struct BadgeCase {
  const char* name;
  std::vector<Call> before;  // each settled before the call under test
  Call call;
  // What the call shows on its way: the smallest and largest scale, and the text just before and at the
  // largest.
  float lowest;
  float highest;
  // Where the scale never rises above its starting value, as in a shrink, both texts are the one
  // read right after the call.
  const char* textBeforeHighest;
  const char* textAtHighest;
  // Where it settles.
  bool active;
  bool follow;
  float scale;
  const char* text;
  // Can differ from the text: after 5 and then -1 the label still reads "5" while this is -1.
  int shownValue;
};

class HudCounterBadgeTest : public HudScene {
 protected:
  Ref<HudCounterBadge> badge;
  Ref<WorldMarker> marker;

  void SetUp() override {
    HudScene::SetUp();
    // Made before the badge, whose set-up below stores it ahead of waking.
    marker = Widget<WorldMarker>("Marker");
    auto label = GameObject::Create("BadgeLabel")->AddComponent<Text>();
    badge = Widget<HudCounterBadge>("Badge", [&](HudCounterBadge& b) {
      b.marker = marker;
      b.label = label;
    });
    Step();
  }
  // The object that is tweened and switched on and off; its scale is the one sampled.
  Ref<GameObject> BadgeObject() const { return badge->badgeObject; }
  void Settle() {
    WaitFor([&] { return !tween::IsTweening(BadgeObject()); }, "the badge to settle");
  }
};

// The badge's states and moves: hidden (never shown, or by a negative value, or by 0), shown, popping.
TEST_F(HudCounterBadgeTest, EachCallFromEachStateShowsAndSettlesAsTheBadgeSays) {
  // The value a hidden badge holds decides how it comes back. Hidden by 0 it holds 0, so 3 is a
  // change of value and passes through 1.25; hidden by -1 it counts as never shown and grows
  // straight to 1. A shown 0 after a hiding 0 is the same value again, so nothing moves.
  const BadgeCase cases[] = {
      {"hidden, then 5: grows from 0", {}, {5, false}, 0, 1, "5", "5", true, true, 1, "5", 5},
      {"5, then 4: pops, the text switching at the peak", {{5, false}}, {4, false}, 1, 1.25f, "5", "4", true, true, 1,
       "4", 4},
      {"5, then 0: shrinks away", {{5, false}}, {0, false}, 0, 1, "5", "5", false, false, 0, "5", 0},
      {"5, then -1: shrinks away", {{5, false}}, {-1, false}, 0, 1, "5", "5", false, false, 0, "5", -1},
      {"5, then 0 shown: pops to 0", {{5, false}}, {0, true}, 1, 1.25f, "5", "0", true, true, 1, "0", 0},
      {"hidden, then 0 shown: grows from 0", {}, {0, true}, 0, 1, "0", "0", true, true, 1, "0", 0},
      {"hidden by 0, then 3: grows from 0 through the peak", {{5, false}, {0, false}}, {3, false}, 0, 1.25f, "5", "3",
       true, true, 1, "3", 3},
      {"hidden by -1, then 3: grows straight to 1", {{5, false}, {-1, false}}, {3, false}, 0, 1, "3", "3", true, true,
       1, "3", 3},
      {"hidden by 0, then 0 shown: unchanged", {{5, false}, {0, false}}, {0, true}, 0, 0, "5", "5", false, false, 0,
       "5", 0},
  };
  for (const BadgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Call& call : c.before) {
      badge->SetValue(call.value, call.showZero);
      Settle();
    }
    badge->SetValue(c.call.value, c.call.showZero);
    // Sampled before a frame runs, so the starting scale counts too: 0 for a badge that grows, 1
    // for one that shrinks.
    float lowest = ScaleOf(BadgeObject()), highest = lowest;
    std::string textAtHighest = badge->label->text, textBeforeHighest = textAtHighest;
    while (tween::IsTweening(BadgeObject())) {
      const std::string before = badge->label->text;
      Step();
      const float scale = ScaleOf(BadgeObject());
      lowest = std::min(lowest, scale);
      // Strictly greater, so the texts are kept from the first frame at the peak. For 5 then 4,
      // that frame begins with "5" and ends with "4", which shows that the switch happens exactly
      // there.
      if (scale > highest) {
        textBeforeHighest = before;
        textAtHighest = badge->label->text;
      }
      highest = std::max(highest, scale);
    }
    EXPECT_NEAR(lowest, c.lowest, 1e-4f);
    EXPECT_NEAR(highest, c.highest, 1e-4f);
    EXPECT_EQ(textBeforeHighest, c.textBeforeHighest);
    EXPECT_EQ(textAtHighest, c.textAtHighest);
    EXPECT_EQ(BadgeObject()->activeSelf(), c.active);
    EXPECT_EQ(marker->follow, c.follow);
    EXPECT_NEAR(ScaleOf(BadgeObject()), c.scale, 1e-4f);
    EXPECT_EQ(badge->label->text, c.text);
    EXPECT_EQ(badge->shownValue, c.shownValue);
    // Back to the start: hidden and never shown.
    badge->SetValue(-1);
    Settle();
    badge->shownValue = -1;
    // Hiding leaves the old number in the label, so it is cleared by hand or the next case would
    // begin with it.
    badge->label->text = "";
  }
}

TEST_F(HudCounterBadgeTest, TheSameValueTwiceChangesNothingAndANewValueCancelsARunningPop) {
  badge->SetValue(3);
  Settle();
  badge->SetValue(3);
  EXPECT_FALSE(tween::IsTweening(BadgeObject())) << "the second 3 starts nothing";
  badge->SetValue(2);
  Step();
  // One frame into the pop to 2 the label has not switched. Were that pop left running, its peak
  // could still write "2" or leave the scale away from 1.
  badge->SetValue(1);  // mid-pop: the pop to 2 never reaches its peak
  Settle();
  EXPECT_EQ(badge->label->text, "1");
  EXPECT_NEAR(ScaleOf(BadgeObject()), 1.0f, 1e-4f);
}

}  // namespace
