// The coin-paid checkpoint jump of a live run: the slide back, the half second, where the player lands
// and with what total, and the guards around its price (one charge, charged only when the jump is on,
// given back when there is nowhere to land).
#include "ui/continue/continue_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/light_presets.h"
#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/persist/player_prefs.h"
#include "entities/triggers/checkpoint.h"
#include "session_scene.h"
#include "ui/hud/coin_shortage_shake.h"
#include "world/camera/camera_follow.h"
#include "world/lights/light_controller.h"

using namespace engine;

namespace {

// Positions in world units, 9 to a cell: the first checkpoint is at cell (0, 1, 100) and the
// second at (2, 1, 250). They differ in x as well as z, so a landing at the wrong one shows on
// both axes.
const Vector3 kFirstAt(0, 9, 900);
const Vector3 kSecondAt(18, 9, 2250);
const Vector3 kPlayerAt(9, 9, 45);

// Adds what a jump touches to the session scene: effects, lights, camera, coin display and a purse
// of 1000 coins. The checkpoints and offers are left to each test, since their absence or settings
// are often the point.
class ContinueOfferTest : public SessionScene {
 protected:
  Ref<LightController> lights;
  Ref<CameraFollow> camera;
  // One entry for each ContinueBought event, as the kind's name and the price, so its size is the
  // number of charges reported.
  std::vector<std::string> bought;

  void SetUp() override {
    SessionScene::SetUp();
    SoundManager::Instance()->reviveClip = Clip("Audio/revive");
    effects->warpEffect = GameObject::Create("Warp")->AddComponent<ParticleSystem>();
    effects->returnEffect = GameObject::Create("Return")->AddComponent<ParticleSystem>();
    lights = MakeLightPresets(engine(), {1, 1});
    camera = GameObject::Create("Camera")->AddComponent<CameraFollow>();
    // Following on all axes within wide x limits keeps the camera from being clamped, so its
    // position can be checked as exactly the landing minus its offset.
    camera->followX = camera->followY = camera->followZ = true;
    camera->minX = -1000;
    camera->maxX = 1000;
    GameObject::Create("CoinDisplay")->AddComponent<CoinShortageShake>();
    // Adds the difference, which may be negative, so the balance is 1000 whatever it was before.
    PlayerProgress::Instance()->AddCoins(1000 - PlayerProgress::Instance()->Coins());
    EventBus::Instance()->AddListener(GameEventId::ContinueBought, GameEventCallback::Of(EventOwner(), [this](GameEvent& e) {
      bought.push_back(std::string(TierKindName(e.GetParam<TierKind>("kind"))) + " " +
                       std::to_string(e.GetParam<int>("price")));
    }));
  }

  // Built as a scene builds it: the slot is set before the checkpoint wakes.
  Ref<Checkpoint> PlaceCheckpoint(int slot, Vector3 at) {
    engine().BeginBuild();
    Ref<GameObject> go = GameObject::Create("Checkpoint" + std::to_string(slot));
    go->transform()->set_position(at);
    Ref<Checkpoint> checkpoint = go->AddComponent<Checkpoint>();
    // Has to come before EndBuild: a checkpoint files itself by its slot when it wakes, and a slot
    // set later would come too late for that.
    checkpoint->checkpointSlot = slot;
    engine().EndBuild();
    return checkpoint;
  }
  Ref<ContinueOffer> Offer(int kind, int price) {
    Ref<ContinueOffer> offer = GameObject::Create("Offer")->AddComponent<ContinueOffer>();
    // Cast from an int so that tests can also make kinds that name no jump, such as 0 and 4.
    offer->kind = static_cast<TierKind>(kind);
    offer->price = price;
    offer->priceText = GameObject::Create("Price")->AddComponent<Text>();
    offer->lockedObject = GameObject::Create("Locked");
    return offer;
  }
  // A live run with `total` points, the revive offer on screen over the run HUD.
  void OfferOnScreen(int total) {
    RunWithTotal(total);
    // The run HUD has to settle before the offer is shown over it, so that going back from the
    // offer leads to the HUD.
    SettleScreens();
    navigator->Show(ScreenId::ReviveOffer);
    SettleScreens();
    // Drops what starting the run and changing screens recorded, so a test sees only the events of
    // its own purchase.
    events.clear();
  }
  int Coins() { return PlayerProgress::Instance()->Coins(); }
};

// One jump: the offer's kind, the total before it, and the position and light preset expected
// after it.
struct JumpCase {
  const char* name;
  int kind;
  int total;
  Vector3 landing;
  int preset;
};

class ContinueJumpTest : public ContinueOfferTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ContinueJumpTest, AJumpSlidesBackWaitsHalfASecondAndLandsWithTheCheckpointsTotal) {
  const JumpCase& c = GetParam();
  // Unlocks kind 2, which is refused until this lesson has been seen.
  PlayerPrefs::SetInt(PreferenceKey::LessonFlag(2), 1);
  PlaceCheckpoint(1, kFirstAt);
  PlaceCheckpoint(2, kSecondAt);
  Ref<ContinueOffer> offer = Offer(c.kind, 200);
  OfferOnScreen(c.total);
  ASSERT_EQ(offer->priceText->text, "200");

  const Vector3 before = player->transform()->position();
  // The press only disables the player and starts the slide back. The price, the sound and the
  // event follow once the slide is over, and the move itself half a second later.
  offer->Buy();
  EXPECT_FALSE(player->enabled()) << "the player ignores input from the press";
  EXPECT_EQ(Coins(), 1000) << "nothing is spent before the jump is on";
  SettleScreens();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));
  EXPECT_EQ(Coins(), 800);
  EXPECT_EQ(bought, (std::vector<std::string>{std::string(TierKindName(static_cast<TierKind>(c.kind))) + " 200"}));
  EXPECT_EQ(OneShots("Audio/revive"), 1);
  EXPECT_TRUE(ExactlyEquals(player->transform()->position(), before)) << "still where it was during the warp";
  // Cleared once more, so that the comparison below sees only what the landing raises.
  events.clear();

  RunFor(0.5f);
  // Kind 1 goes to the first checkpoint, kinds 2 and 3 to the second.
  const int target = ContinueOffer::CheckpointTotal(c.kind == 1 ? 1 : 2);
  const Vector3 landed = player->transform()->position();
  EXPECT_EQ(landed.x, c.landing.x);
  EXPECT_EQ(landed.z, c.landing.z);
  // Dividing by 9 turns the landing into a cell, so kSecondAt gives (2, 1, 250). The player's cell
  // has to move along with its position.
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(c.landing.x / 9, 1, c.landing.z / 9)));
  EXPECT_EQ(session->Score(), target);
  // The jump raises one score event with the change and the new total. Kind 3 going from 40 to 250
  // gives "24(210,250)".
  EXPECT_EQ(events, (SessionEvents{"24(" + std::to_string(target - c.total) + "," + std::to_string(target) + ")"}))
      << "the difference is added, and the run neither halts nor resumes";
  EXPECT_TRUE(ExactlyEquals(camera->transform()->position(), c.landing - camera->offset))
      << "the camera snaps to where the player was put";
  // The landing's preset has to be fully on and the other fully off, in both material and light,
  // with no blend left over from the jump.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(lights->presetMaterials[i].color.a, i == c.preset ? 1.0f : 0.0f) << "preset " << i;
    EXPECT_EQ(lights->lights[i]->intensity, i == c.preset ? 1.0f : 0.0f) << "preset " << i;
  }
  EXPECT_TRUE(player->enabled());
  EXPECT_FALSE(session->isOver);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContinueJumpTest,
                         ::testing::Values(JumpCase{"KindOneFrom340", 1, 340, kFirstAt, 0},
                                           JumpCase{"KindTwoUnlocked", 2, 40, kSecondAt, 1},
                                           JumpCase{"KindThree", 3, 40, kSecondAt, 1}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return info.param.name; });

TEST_F(ContinueOfferTest, PressesDuringTheSlideChargeOnce) {
  PlaceCheckpoint(1, kFirstAt);
  Ref<ContinueOffer> offer = Offer(1, 150);
  // A second offer of another kind and price shows that the pending jump blocks every offer, not
  // just the one pressed.
  Ref<ContinueOffer> other = Offer(3, 300);
  OfferOnScreen(30);
  offer->Buy();
  offer->Buy();
  other->Buy();
  // Late enough to try another press in the middle of the pending jump.
  RunFor(0.25f);
  offer->Buy();
  RunFor(1.0f);
  // 1000 - 150 = 850; a repeated charge would leave 700, and the other offer's price would take
  // off 300 more.
  EXPECT_EQ(Coins(), 850);
  EXPECT_EQ(bought.size(), 1u);
  EXPECT_EQ(player->transform()->position().z, kFirstAt.z);
  EXPECT_FALSE(ContinueOffer::JumpPending());

  // The pending state has to be cleared by the landing, or this press would be ignored and the
  // balance would stay at 850 instead of 700.
  offer->Buy();  // once landed, a new press is a new jump
  RunFor(1.5f);
  EXPECT_EQ(Coins(), 700);
}

TEST_F(ContinueOfferTest, ARefusedBackStillJumps) {
  PlaceCheckpoint(2, kSecondAt);
  Ref<ContinueOffer> offer = Offer(3, 100);
  OfferOnScreen(30);
  // With no history there is no screen to go back to, so the navigator refuses and no slide will
  // end to start the jump.
  navigator->history.Clear();
  offer->Buy();
  EXPECT_EQ(Coins(), 900) << "scheduled at once";
  // Just past the half second, counted here from the press because there was no slide to wait for.
  RunFor(0.6f);
  EXPECT_EQ(player->transform()->position().z, kSecondAt.z);
  EXPECT_EQ(session->Score(), 250);
  EXPECT_TRUE(player->enabled());
}

TEST_F(ContinueOfferTest, AMissingCheckpointLeavesThePlayerWhereItStandsAndGivesTheCoinsBack) {
  // Only slot 1 is filled, while kind 3 looks for the checkpoint in slot 2.
  PlaceCheckpoint(1, kFirstAt);
  Ref<ContinueOffer> offer = Offer(3, 250);
  OfferOnScreen(30);
  const Vector3 before = player->transform()->position();
  offer->Buy();
  SettleScreens();
  // The price is taken when the jump is scheduled, before the missing checkpoint is noticed; the
  // refund comes half a second later, at the moment of landing.
  EXPECT_EQ(Coins(), 750);
  RunFor(0.5f);
  EXPECT_TRUE(log().Contains("no checkpoint 2", LogLevel::Error));
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(ExactlyEquals(player->transform()->position(), before));
  EXPECT_TRUE(player->enabled());
  EXPECT_EQ(session->Score(), 30);
  // A failed jump has to clear the pending state too, or later presses would stay blocked.
  EXPECT_FALSE(ContinueOffer::JumpPending());
}

// One refused purchase and the trace it has to leave in the log. A null shakeReason means that the
// coin display must not shake.
struct RefusedCase {
  const char* name;
  int kind;
  int price;
  bool lessonSeen;
  // The coin display shakes for a price that cannot be paid; a kind that names no jump is an error.
  const char* shakeReason;
  bool errorLogged;
};

class ContinueRefusedTest : public ContinueOfferTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ContinueRefusedTest, ARefusedPurchaseSpendsNothingAndStaysOnTheOffer) {
  const RefusedCase& c = GetParam();
  // Written in both cases, so a case without the lesson does not depend on what the preferences
  // held before.
  PlayerPrefs::SetInt(PreferenceKey::LessonFlag(2), c.lessonSeen ? 1 : 0);
  PlaceCheckpoint(1, kFirstAt);
  PlaceCheckpoint(2, kSecondAt);
  Ref<ContinueOffer> offer = Offer(c.kind, c.price);
  OfferOnScreen(30);
  offer->Buy();
  // Long enough for a slide and the half second after it, so a jump started by mistake would have
  // charged and landed by now.
  RunFor(1.5f);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(log().Contains("the coin display shakes"), c.shakeReason != nullptr);
  // Only a case that expects a shake has a text to look for.
  if (c.shakeReason) {
    EXPECT_TRUE(log().Contains(c.shakeReason));
  }
  EXPECT_EQ(log().Contains("no checkpoint jump of kind", LogLevel::Error), c.errorLogged);
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::ReviveOffer));
  EXPECT_TRUE(player->enabled());
  EXPECT_TRUE(bought.empty());
}

// The price of 1001 is one coin more than the balance. The other cases cost 10, which could be
// paid, so their refusal has to come from the lock or from a kind outside 1 to 3.
INSTANTIATE_TEST_SUITE_P(Cases, ContinueRefusedTest,
                         ::testing::Values(RefusedCase{"TooFewCoins", 1, 1001, true, "not enough coins", false},
                                           RefusedCase{"KindTwoLocked", 2, 10, false, "the offer is locked", false},
                                           RefusedCase{"KindZero", 0, 10, true, nullptr, true},
                                           RefusedCase{"KindFour", 4, 10, true, nullptr, true}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(ContinueOfferTest, KindTwoShowsItsLockUntilItsLessonIsSeen) {
  // The flag is set before each offer is made, because the offer reads it when it starts. Lock and
  // price then take turns: one is shown while the other is hidden.
  for (int seen : {0, 1}) {
    PlayerPrefs::SetInt(PreferenceKey::LessonFlag(2), seen);
    Ref<ContinueOffer> offer = Offer(2, 300);
    Step();  // Start refreshes it
    EXPECT_EQ(offer->unavailable, seen == 0);
    EXPECT_EQ(offer->lockedObject->activeSelf(), seen == 0);
    EXPECT_EQ(offer->priceText->gameObject()->activeSelf(), seen != 0);
    // The text is filled in even while the lock hides it.
    EXPECT_EQ(offer->priceText->text, "300");
  }
}

TEST_F(ContinueOfferTest, CheckpointsFileThemselvesWhenMadeAndGiveTheSlotUpWhenDestroyed) {
  // Slots 0 and 3 belong to neither the first nor the second checkpoint, so both lookups have to
  // stay null.
  PlaceCheckpoint(0, kPlayerAt);
  PlaceCheckpoint(3, kPlayerAt);
  EXPECT_EQ(Checkpoint::First(), nullptr);
  EXPECT_EQ(Checkpoint::Second(), nullptr);
  Ref<Checkpoint> first = PlaceCheckpoint(1, kFirstAt);
  Ref<Checkpoint> second = PlaceCheckpoint(2, kSecondAt);
  EXPECT_EQ(Checkpoint::First(), first) << "at once, before any Start";
  EXPECT_EQ(Checkpoint::Second(), second);

  // Takes slot 2 while the older checkpoint still exists, so the slot already points to the newer
  // one when the older is destroyed.
  Ref<Checkpoint> newer = PlaceCheckpoint(2, kFirstAt);
  Object::Destroy(Ref<Object>(second->gameObject()));
  Object::Destroy(Ref<Object>(first->gameObject()));
  Step();
  // The first checkpoint still held its slot when it was destroyed, so that slot becomes empty; a
  // destroyed checkpoint clears the slot only if it is the one filed there.
  EXPECT_EQ(Checkpoint::First(), nullptr);
  EXPECT_EQ(Checkpoint::Second(), newer) << "an old checkpoint's end leaves the newer one filed";
}

}  // namespace
