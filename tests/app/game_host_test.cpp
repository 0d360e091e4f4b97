/*
 * Plays timed key scripts through the game host and checks the game at chosen moments: the
 * character's cell, the buttons pressed, the screen shown and whether the host has stopped. The
 * key tests build their objects, hand a script to Drive and then alternate PlayUntil with checks.
 * Script and check times are seconds on the same clock, so the checks of a test have to go forward
 * in time. The last test uses no keys and makes a scene load throw, to see the host stop with the
 * error's text.
 */
#include "app/game_host.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/content_error.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "host_scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "run/session/game_session.h"
#include "ui/lists/item_carousel.h"

using namespace engine;

namespace {

class GameHostTest : public HostScene {
 protected:
  Vector3 Cell(const Ref<TouchWalker>& walker) { return walker->UpdateCell(); }
};

// The mapping seen from the game's side: what each key makes the character do.
TEST_F(GameHostTest, KeysMoveTheCharacterAsTheFingerGesturesWould) {
  // Twenty identical rows, so the outcome of a step depends on the key and not on the place.
  Track(std::vector<std::string>(20, "........."));
  auto walker = Place(0, 2);
  Drive(
      "0.5 up down\n0.55 up up\n"        // one step forward
      "1.5 right down\n1.55 right up\n"  // one step right
      "2.5 left down\n2.55 left up\n"    // and back
      "3.5 down down\n3.55 down up\n"    // one step back
      "4.5 space down\n4.55 space up\n"  // a tap: forward on release
      "6.0 space down\n"                 // held past the charge time...
      "7.3 right down\n7.35 right up\n"  // ...aimed right...
      "7.4 space up\n");                 // ...and released: a dash of two cells
  struct Expect {
    double at;
    Vector3 cell;
    const char* what;
  };
  // Each sample but one falls between two gestures, when the last step is complete and the next
  // not begun: 1.4 lies after the key at 0.5 and before the one at 1.5. The exception is 7.35,
  // taken while space is held, where the right arrow must only aim. The dash then leads from
  // column 0 to column 2 in the same row.
  const Expect expected[] = {{0.45, {0, 0, 2}, "standing"},
                             {1.4, {0, 0, 3}, "up"},
                             {2.4, {1, 0, 3}, "right"},
                             {3.4, {0, 0, 3}, "left"},
                             {4.4, {0, 0, 2}, "down"},
                             {5.9, {0, 0, 3}, "space tap"},
                             {7.35, {0, 0, 3}, "charging in place"},
                             {8.5, {2, 0, 3}, "aimed dash"}};
  for (const Expect& e : expected) {
    PlayUntil(e.at);
    EXPECT_EQ(Cell(walker), e.cell) << e.what << " at " << e.at << " s";
  }
}

TEST_F(GameHostTest, AHeldArrowRepeatsItsStepAndTheReleaseStopsIt) {
  Track(std::vector<std::string>(20, "........."));
  auto walker = Place(0, 1);
  Drive("0.5 up down\n2.5 up up\n");
  PlayUntil(2.5);
  // The walk starts in row 1, so row 4 means three steps. The row is kept because the check after
  // the release is relative to it.
  const float reached = Cell(walker).z;
  EXPECT_GE(reached, 4.0f) << "three or more steps in two seconds held";
  PlayUntil(4.0);
  EXPECT_LE(Cell(walker).z, reached + 1.0f) << "at most the step under way when the key came up";
  EXPECT_EQ(Cell(walker).x, 0.0f);
}

TEST_F(GameHostTest, TabAndEnterPressTheActiveScreensButtonsThroughTheEventSystem) {
  int clicked[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    auto go = GameObject::Create(i == 0 ? "First" : "Second");
    go->transform()->SetParent(panels[0]->transform(), false);
    // The index is captured by value because the listener runs long after its turn of the loop;
    // the counters live until the end of the test and can be captured by reference.
    go->AddComponent<Button>()->onClick.AddListener([&clicked, i] { ++clicked[i]; });
  }
  auto hidden = GameObject::Create("OnAnotherScreen");
  hidden->transform()->SetParent(panels[3]->transform(), false);
  hidden->AddComponent<Button>();
  Drive("1.0 tab down\n1.05 tab up\n1.2 enter down\n1.25 enter up\n");
  PlayUntil(1.1);
  ASSERT_EQ(frontEnd->lastView().menu.size(), 2u) << "only the current screen's buttons";
  EXPECT_EQ(frontEnd->lastView().menu[1].label, "Second");
  EXPECT_TRUE(frontEnd->lastView().menu[1].selected);
  // Looking at 1.2 and again at 1.25 pins the click down: pressing the key at 1.2 has not clicked
  // yet at the first look, and by the second exactly one click has arrived.
  PlayUntil(1.2);
  EXPECT_EQ(clicked[1], 0);
  PlayUntil(1.25);
  EXPECT_EQ(clicked[0], 0);
  EXPECT_EQ(clicked[1], 1) << "clicked once, in the frame after the key";
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject()->name(), "Second");
}

TEST_F(GameHostTest, EscapePausesAndResumesTheRunAndQQuits) {
  auto session = GameObject::Create("Session")->AddComponent<GameSession>();
  Drive("1.0 escape down\n1.05 escape up\n2.0 escape down\n2.05 escape up\n3.0 q down\n");
  PlayUntil(0.5);
  navigator->Show(ScreenId::RunHud);
  // The slide time plus a tenth of a second lets the change of screen finish before the navigator
  // is read.
  PlayUntil(1.0 + kSlide + 0.1);
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::Pause));
  PlayUntil(2.0 + kSlide + 0.1);
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));
  EXPECT_FALSE(host->stopped());
  PlayUntil(3.5);
  EXPECT_TRUE(host->stopped());
}

// Screen 4's carousel of three slots, each a button: left and right step it one stop as a short drag
// would, the cursor follows its selection, and escape leaves the list.
TEST_F(GameHostTest, OnAListArrowsStepTheCarouselTheCursorFollowsAndEscapeGoesBack) {
  GameObject::Create("Session")->AddComponent<GameSession>();
  const Ref<GameObject> panel = panels[static_cast<int>(ScreenId::Levels)];
  auto view = RectTransform::CreateGameObject("Scroll", panel->transform());
  // The view is 300 wide and the strip 900, which leaves 600 to scroll. Three stops 300 apart
  // therefore stand at the normalized positions 0, 0.5 and 1 that the test expects.
  view->transform().As<RectTransform>()->set_sizeDelta({300, 100});
  auto scroll = view->AddComponent<ScrollRect>();
  scroll->vertical = false;
  auto strip = RectTransform::CreateGameObject("Content", view->transform());
  auto content = strip->transform().As<RectTransform>();
  // Anchors and pivot sit at the left edge, so the strip hangs from the view's left side and grows
  // to the right.
  content->set_anchorMin({0, 0.5f});
  content->set_anchorMax({0, 0.5f});
  content->set_pivot({0, 0.5f});
  content->set_sizeDelta({900, 100});
  scroll->content = content;
  auto carousel = panel->AddComponent<ItemCarousel>();
  carousel->scroll = scroll;
  carousel->releaseSpeed = 50.0f;
  for (const char* name : {"One", "Two", "Three"}) {
    auto slot = RectTransform::CreateGameObject(name, strip->transform());
    slot->AddComponent<Button>();
    carousel->slots.Add(slot->AddComponent<TransformOscillator>());
  }
  Drive("1.0 right down\n1.05 right up\n2.0 right down\n2.05 right up\n3.0 left down\n3.05 left up\n"
        "4.0 escape down\n4.05 escape up\n");
  PlayUntil(0.5);
  navigator->Show(ScreenId::Levels);
  PlayUntil(0.9);
  // Gives the label of the selected entry in the last view, or an empty text if no entry is
  // selected, which then fails against a slot's name.
  const auto cursorOn = [&] {
    for (const app::MenuItem& item : frontEnd->lastView().menu)
      if (item.selected) return item.label;
    return std::string();
  };
  EXPECT_EQ(cursorOn(), "One");
  struct Stop {
    double at;
    float position;
    int selected;
  };
  // Each stop is read 0.9 seconds after its key, when the strip has come to rest: right, right,
  // left gives the slots 1, 2, 1. Scroll position, carousel index and cursor are compared together
  // because they have to agree.
  for (const Stop& stop : {Stop{1.9, 0.5f, 1}, Stop{2.9, 1.0f, 2}, Stop{3.9, 0.5f, 1}}) {
    PlayUntil(stop.at);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), stop.position, 1e-3f) << "at " << stop.at << " s";
    EXPECT_EQ(carousel->selected, stop.selected) << "at " << stop.at << " s";
    EXPECT_EQ(cursorOn(), carousel->Selected()->gameObject()->name()) << "at " << stop.at << " s";
  }
  PlayUntil(4.5);
  EXPECT_EQ(navigator->current, 0) << "escape went back to the screen before the list";
}

TEST_F(GameHostTest, EscapeOutsideARunDoesNothing) {
  // A session exists here as in the pausing test above, so what keeps escape from pausing is the
  // screen shown, not the lack of a session.
  GameObject::Create("Session")->AddComponent<GameSession>();
  Drive("0.5 escape down\n0.55 escape up\n");
  PlayUntil(1.0);
  EXPECT_EQ(navigator->current, 0) << "the start screen is no run to pause";
}

}  // namespace

namespace {

TEST_F(GameHostTest, ASceneThatFailsToLoadStopsTheRunNamingTheFaultyFileAndField) {
  Drive();
  ExpectException("ContentError");
  // Two issues are thrown, so that the failure text shows both and keeps their order.
  RegisterScene("broken", [] {
    throw ContentError({{"scenes/broken.scene.json", "track", "prefab", "prefab 'Systems/Track' does not load"},
                        {"Resources/Track/StartArea.prefab.json", "StartArea [TrackChunk]", "Tier",
                         "expected an enum number, got string"}});
  });
  // Half a second of ordinary frames comes first, so the stop below is due to the requested scene
  // and not to the start.
  PlayUntil(0.5);
  EXPECT_FALSE(host->stopped());
  engine().RequestSceneLoad("broken");
  PlayUntil(1.0);
  EXPECT_TRUE(host->stopped()) << "no frame runs after a scene that did not load";
  // Each issue becomes one line of file, object, field and reason, and a closing line names the
  // scene.
  EXPECT_EQ(host->failure(),
            "scenes/broken.scene.json: track: prefab: prefab 'Systems/Track' does not load\n"
            "Resources/Track/StartArea.prefab.json: StartArea [TrackChunk]: Tier: expected an enum number, got string\n"
            "the scene 'broken' does not load (see --check-content)");
}

}  // namespace
