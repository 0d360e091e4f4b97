// The first run's gesture hints: the hand's demonstrations frame by frame, the message panel's slides,
// and the triggers that switch them (a hint shows once until another changes it, and again after a
// replay).
#include <gtest/gtest.h>

#include <string>

#include "../support/game_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "ui/hints/gesture_hint_overlay.h"
#include "ui/hints/hint_trigger.h"
#include "world/tags.h"

using namespace engine;

namespace {

class GestureHintsTest : public GameFixture {
 protected:
  // Wake overwrites this, so after a second Wake in the same test the hand and panel helpers below
  // read the new overlay and not the destroyed one.
  Ref<GestureHintOverlay> overlay;

  void SetUp() override {
    GameFixture::SetUp();
    Wake();
  }
  // The overlay as a scene builds it: its parts set before it wakes.
  void Wake() {
    // Nothing wakes until EndBuild, so each part the overlay needs must be assigned before that
    // call.
    engine().BeginBuild();
    Ref<GameObject> root = GameObject::Create("Hints");
    overlay = root->AddComponent<GestureHintOverlay>();
    overlay->hand = Child(root, "Hand");
    // Set ahead of EndBuild because the overlay records the hand's resting place as it wakes; the
    // first test expects this same vector in handRest.
    overlay->hand->transform()->set_localPosition(Vector3(0, -200, 0));
    overlay->trail = Child(root, "Trail");
    overlay->tapMarker = Child(root, "TapMarker");
    overlay->hintA = Child(root, "HintA");
    overlay->hintB = Child(root, "HintB");
    overlay->hintC = Child(root, "HintC");
    overlay->messagePanel = Child(root, "Message");
    // The panel starts 605 to the left. The height of 160 differs from 0 so that a slide which
    // wrote the whole position, and not just x, would be noticed.
    overlay->messagePanel->transform()->set_localPosition(Vector3(-605, 160, 0));
    overlay->flagIcon = Child(overlay->messagePanel, "Flag");
    overlay->messageText = Child(overlay->messagePanel, "Text")->AddComponent<Text>();
    engine().EndBuild();
  }
  static Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
    Ref<GameObject> go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Makes a zone without a collider: the tests call OnTriggerEnter themselves, so no physics has
  // to bring the two together. An empty message stands for a trigger that has none.
  Ref<HintTrigger> Trigger(int kind, const std::string& message, bool flagged = false) {
    Ref<HintTrigger> trigger = GameObject::Create("Zone")->AddComponent<HintTrigger>();
    trigger->hintKind = kind;
    trigger->message = message;
    trigger->flagged = flagged;
    return trigger;
  }
  // Each call makes a new object, so two entries in one test come from two different player
  // objects with the same tag.
  static Ref<Collider> Player() {
    Ref<GameObject> go = GameObject::Create("Player");
    go->set_tag(Tags::Player);
    return go->AddComponent<BoxCollider>();
  }
  float HandScale() const { return overlay->hand->transform()->localScale().x; }
  float HandX() const { return overlay->hand->transform()->localPosition().x; }
  float MessageX() const { return overlay->messagePanel->transform()->localPosition().x; }
};

TEST_F(GestureHintsTest, WakingHidesTheOverlayAndRemembersWhereTheHandRests) {
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  EXPECT_EQ(overlay->handRest, Vector3(0, -200, 0));
  EXPECT_EQ(GestureHintOverlay::Instance(), overlay);
}

TEST_F(GestureHintsTest, TheTapDemonstrationPressesTapsAndReleasesEveryHalfSecond) {
  overlay->Show(GestureHintOverlay::Tap);
  EXPECT_TRUE(overlay->isShown);
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  EXPECT_TRUE(overlay->hintC->activeSelf());
  EXPECT_FALSE(overlay->hintB->activeSelf());
  EXPECT_EQ(overlay->Gesture(), "tap");
  // The steps add up within a 0.5 s cycle: 0.21 s is just past the press at 0.2 s, 0.48 s just
  // before the cycle ends, and 0.63 s is 0.13 s into the second press.
  RunFor(0.21f);
  EXPECT_NEAR(HandScale(), 0.75f, 1e-3) << "pressed after 0.2 s";
  EXPECT_TRUE(overlay->trail->activeSelf()) << "the trail shows during the gesture";
  RunFor(0.27f);
  EXPECT_GT(HandScale(), 0.9f) << "released by 0.5 s";
  EXPECT_FALSE(overlay->trail->activeSelf());
  RunFor(0.15f);
  EXPECT_LT(HandScale(), 0.9f) << "the next press has begun";
}

TEST_F(GestureHintsTest, TheSwipeHintShowsTwoHintsAndSwipesRightThenLeft) {
  overlay->Show(GestureHintOverlay::SwipeSides);
  EXPECT_TRUE(overlay->hintB->activeSelf());
  EXPECT_TRUE(overlay->hintC->activeSelf());
  // The right swipe is over by 0.85 s. The next check falls at 0.85 + 1.5 = 2.35 s, which is the
  // same 0.85 s into the left swipe that starts at 1.5 s.
  RunFor(0.85f);
  EXPECT_NEAR(HandX(), 100.0f, 1e-3);
  RunFor(1.5f);
  EXPECT_NEAR(HandX(), -100.0f, 1e-3) << "the left swipe starts half-way through the 3 s repeat";
}

TEST_F(GestureHintsTest, TheTapMarkerSendsTheHandOutOfViewAndAShowReplacesTheLast) {
  // Hold goes first so that a repeating gesture is running when the marker replaces it; without it
  // the empty gesture name would prove nothing.
  overlay->Show(GestureHintOverlay::Hold);
  EXPECT_EQ(overlay->Gesture(), "hold");
  overlay->Show(GestureHintOverlay::TapMarker);
  EXPECT_EQ(overlay->Gesture(), "") << "the hold's repeat is cancelled";
  EXPECT_TRUE(overlay->tapMarker->activeSelf());
  EXPECT_FALSE(overlay->hintC->activeSelf());
  // This is the world position, unlike HandX, which reads the local one.
  EXPECT_EQ(overlay->hand->transform()->position(), Vector3(2000, 0, 0));
  RunFor(0.15f);
  EXPECT_EQ(HandScale(), 0.0f);
}

TEST_F(GestureHintsTest, AMessageSlidesInAndOutAndAFlaggedOneShowsTheFlag) {
  // No frame has run when the next checks are made, so the text, the flag and the hidden hint are
  // set by the call itself, while the panel has yet to move.
  overlay->ShowMessage("Stay hidden", nullptr, true, 1.0f);
  EXPECT_EQ(MessageX(), -605.0f);
  EXPECT_EQ(overlay->messageText->text, "Stay hidden");
  EXPECT_TRUE(overlay->flagIcon->activeSelf());
  EXPECT_FALSE(overlay->hintC->activeSelf());
  RunFor(0.25f);
  EXPECT_EQ(MessageX(), 0.0f);
  EXPECT_EQ(overlay->messagePanel->transform()->localPosition().y, 160.0f) << "its height is kept";
  // At 1.25 s from the call both the second on show and the slide out must be over. The panel
  // leaves on the side opposite to the one it came from: in from -605, out to 605.
  RunFor(1.0f);
  EXPECT_EQ(MessageX(), 605.0f) << "hidden after the second it was given";

  // Starts from what the first message left: the flag on, hintC off and the panel out at 605. An
  // unflagged message has to undo each of these.
  overlay->ShowMessage("Tap", nullptr, false, 0.0f);
  EXPECT_FALSE(overlay->flagIcon->activeSelf());
  EXPECT_TRUE(overlay->hintC->activeSelf());
  RunFor(2.0f);
  EXPECT_EQ(MessageX(), 0.0f) << "with no time given it stays";
}

TEST_F(GestureHintsTest, ATriggerOfTheKindShowingDoesNothingNotEvenItsMessage) {
  Trigger(GestureHintOverlay::Tap, "first")->OnTriggerEnter(Player());
  RunFor(0.25f);
  // The kind equals the one showing, so the whole trigger is dropped. Had its message been taken,
  // the text would read "second".
  Trigger(GestureHintOverlay::Tap, "second")->OnTriggerEnter(Player());
  RunFor(0.25f);
  EXPECT_EQ(overlay->messageText->text, "first");
  EXPECT_EQ(MessageX(), 0.0f);

  // A different kind gets through, and its empty message still acts on the panel by sending out
  // the one on show.
  Trigger(GestureHintOverlay::Hold, "")->OnTriggerEnter(Player());
  RunFor(0.25f);
  EXPECT_EQ(overlay->Gesture(), "hold");
  EXPECT_EQ(MessageX(), 605.0f) << "a trigger without a message hides the last one";

  // Tap differs from the Hold now showing, so the kind would let this through; the untagged
  // collider is what stops it.
  Trigger(GestureHintOverlay::Tap, "not for you")->OnTriggerEnter(GameObject::Create("Guard")->AddComponent<BoxCollider>());
  EXPECT_EQ(overlay->Gesture(), "hold") << "only the player's contact counts";
}

TEST_F(GestureHintsTest, AReplayedFirstRunShowsItsFirstHintAgain) {
  Trigger(GestureHintOverlay::Tap, "first")->OnTriggerEnter(Player());
  // lastKind belongs to the class and not to a trigger or an overlay, so it outlives the objects
  // destroyed below. Left at Tap, it would make the last trigger of this test do nothing.
  ASSERT_EQ(HintTrigger::lastKind, GestureHintOverlay::Tap);
  Object::Destroy(Ref<Object>(overlay->gameObject()));
  // A frame runs between the destroy and the new overlay, so the old one is gone before the next
  // wakes.
  Step();
  Wake();
  EXPECT_EQ(HintTrigger::lastKind, -1);
  Trigger(GestureHintOverlay::Tap, "first")->OnTriggerEnter(Player());
  EXPECT_EQ(overlay->Gesture(), "tap");
}

}  // namespace
