// The timed boosts: each begins on the player current when it starts and ends on that same character after
// its seconds, even when the clone took over in between, and what it shares with the power-ups (the cloak,
// the slow hold, the duration factor) is held by source, so neither ends the other's.
#include <gtest/gtest.h>

#include "engine/loop/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "entities/boosts/boost_trigger.h"
#include "entities/boosts/cloak_boost.h"
#include "entities/boosts/slow_time_boost.h"
#include "entities/boosts/stealth_boost.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/time_slow_power_up.h"
#include "power_up_scene.h"
#include "world/tags.h"

using namespace engine;

namespace {

// Plays timed boosts on a straight track and checks what they change on the player, the clone and
// the world's time scale. A test starts a boost, lets a clone or a power-up overlap it, then runs
// frames until the boost stops and looks at what is still held. The overlap is the point: the
// current character may have changed by the time a boost ends, and cloak and slow time can have
// two holders at once. Boosts are created directly and begin in the next frame, or sit under a
// trigger and wait for the player.
class BoostsTest : public PowerUpScene {
 protected:
  void SetUp() override {
    PowerUpScene::SetUp();
    Track(std::vector<std::string>(20, "........."));
    PlacePlayer(0, 1);
    Step();
  }

  // The duration is set between AddComponent and Step() because the boost begins during that frame
  // and takes its length from the field.
  template <class T>
  Ref<T> StartBoost(float seconds) {
    auto boost = GameObject::Create(T::StaticType().name)->template AddComponent<T>();
    boost->duration = seconds;
    Step();
    return boost;
  }

  // The clone for `seconds`, then the player again.
  Ref<PlayerCharacter> StartClone(int seconds) {
    // Using the power-up changes the current character at once, so the clone can be read without a
    // frame in between.
    Hold<ClonePowerUp>(seconds);
    EXPECT_TRUE(slot->UsePowerUp());
    Ref<PlayerCharacter> clone = PlayerCharacter::Current();
    EXPECT_FALSE(clone == player);
    return clone;
  }
  // False means that the player was still waiting after ten seconds, so callers assert on it
  // before checking the player.
  bool CloneGone() {
    return RunUntil([] { return ClonePowerUp::WaitingPlayer() == nullptr; }, 10.0f);
  }
};

TEST_F(BoostsTest, TheStealthBoostLastsItsScaledSecondsOnThePlayerItBeganOnThroughAClone) {
  auto boost = StartBoost<StealthBoost>(3.0f);
  ASSERT_TRUE(boost->Running());
  EXPECT_EQ(player->boostStealth, 2);
  EXPECT_TRUE(boost->gameObject()->activeSelf());
  // A handle of its own, kept past the boost's end so that the test can see the countdown object
  // itself disappear.
  Ref<CountdownTimer> timer = boost->timer;
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->mode, CountdownTimer::ScaledMode);

  // The clone's 1 second lies wholly inside the boost's 3, so the player is current again when the
  // boost ends.
  Ref<PlayerCharacter> clone = StartClone(1);
  EXPECT_EQ(clone->boostStealth, 0) << "the clone is not the boosted character";
  ASSERT_TRUE(CloneGone());
  ASSERT_TRUE(RunUntil([&] { return !boost->Running(); }, 5.0f));
  // Measured on the test's own clock, with the boost begun near its start. Time spent as a clone
  // neither pauses nor extends the boost.
  EXPECT_NEAR(Time::time(), 3.0f, 0.2f);
  EXPECT_EQ(player->boostStealth, 0) << "ended on the player it began on";
  EXPECT_FALSE(boost->gameObject()->activeSelf());
  // The countdown object is looked for one frame after the boost has stopped.
  Step();
  EXPECT_TRUE(timer == nullptr) << "the countdown goes with the boost";
}

TEST_F(BoostsTest, TheCloakBoostAndTheInvisibilityNeverTakeEachOthersCloakOff) {
  auto home = GameObject::Create("Home");
  auto cape = GameObject::Create("Cape");
  cape->transform()->SetParent(home->transform());
  auto shown = GameObject::Create("Shimmer");
  shown->SetActive(false);
  auto boost = GameObject::Create("CloakBoost")->AddComponent<CloakBoost>();
  // These fields are filled before the first Step(), in which the boost moves the cape and shows
  // the object.
  boost->duration = 2.0f;
  boost->homeParent = home->transform();
  boost->attachedObject = cape;
  boost->shownObject = shown;
  Step();
  EXPECT_TRUE(cape->transform()->parent() == player->model->transform());
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(player->cloakStealth, 2);
  EXPECT_FALSE(player->queuePermission);
  EXPECT_FALSE(player->chargePermission);

  // Begun inside the 2 second boost and still active after it, so the cloak has two holders and
  // then one.
  Hold<InvisibilityPowerUp>(30);
  ASSERT_TRUE(slot->UsePowerUp());
  ASSERT_TRUE(RunUntil([&] { return !boost->Running(); }, 3.0f));
  EXPECT_TRUE(cape->transform()->parent() == home->transform());
  EXPECT_FALSE(shown->activeSelf());
  // The value is 2 with both holders and with one: sources do not add up, and the cloak falls to 0
  // only when the last lets go.
  EXPECT_EQ(player->cloakStealth, 2) << "the invisibility still holds the cloak";
  EXPECT_FALSE(player->chargePermission);
  // Restarts the count at 1 in place of 30, so the single move below is enough to end the
  // invisibility.
  InvisibilityPowerUp::Counter()->Start(1, nullptr);
  player->MoveForward();
  ASSERT_TRUE(PlayerSettle());
  EXPECT_EQ(player->cloakStealth, 0);
  EXPECT_TRUE(player->queuePermission);
  EXPECT_TRUE(player->chargePermission);
}

TEST_F(BoostsTest, TheCloakBoostEndsOnThePlayerWhileTheCloneActs) {
  auto boost = StartBoost<CloakBoost>(1.0f);
  // The clone's 2 seconds outlast the boost's 1, so the boost ends while the clone is current.
  // Releasing the current character instead of the remembered one would leave the player cloaked.
  Ref<PlayerCharacter> clone = StartClone(2);
  ASSERT_TRUE(RunUntil([&] { return !boost->Running(); }, 2.0f));
  EXPECT_EQ(player->cloakStealth, 0);
  EXPECT_TRUE(player->chargePermission);
  EXPECT_EQ(clone->CloakSources(), 0) << "the clone was never cloaked";
}

TEST_F(BoostsTest, TheSlowTimeBoostHoldsSlowTimeForRealSecondsBesideATimeSlowAndTheHeavyBuff) {
  player->ApplyHeavySteps();
  auto boost = StartBoost<SlowTimeBoost>(3.0f);
  EXPECT_NE(boost->timer->mode, CountdownTimer::ScaledMode);
  EXPECT_EQ(timeScale->targetScale, timeScale->pauseScale);
  // The two factors multiply. With a pause scale of 0.5 the value would be 1.5 here, 0.5 once the
  // heavy buff ends and 1 after the boost.
  EXPECT_FLOAT_EQ(player->timeFactorA, 3.0f * timeScale->pauseScale) << "the heavy buff and the boost both count";
  player->RemoveHeavySteps();
  EXPECT_FLOAT_EQ(player->timeFactorA, timeScale->pauseScale) << "the heavy buff's end keeps the boost's pace";

  // A time slow begun and ended inside the boost leaves the world slow.
  auto slow = Hold<TimeSlowPowerUp>(1);
  slow->Activate();
  // The countdown may be stopped or already destroyed when it is looked at; either one means that
  // the time slow is over.
  ASSERT_TRUE(RunUntil([&] { return slow->timer == nullptr || !slow->timer->running; }, 2.0f));
  Step();
  EXPECT_EQ(timeScale->targetScale, timeScale->pauseScale) << "the boost still holds slow time";

  Ref<PlayerCharacter> clone = StartClone(1);
  ASSERT_TRUE(RunUntil([&] { return !boost->Running(); }, 4.0f));
  // Counted in scaled seconds, the boost would last longer than this, because it slows the very
  // clock it would be measured by.
  EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0f, 0.2f) << "real seconds, whatever the scale";
  EXPECT_FLOAT_EQ(player->timeFactorA, 1.0f) << "ended on the player it began on";
  // The clone may be gone by now, and its handle then reads as null.
  if (clone != nullptr) {
    EXPECT_FLOAT_EQ(clone->timeFactorA, 1.0f);
  }
  ASSERT_TRUE(CloneGone());
  EXPECT_EQ(timeScale->targetScale, 1.0f);
  EXPECT_FALSE(boost->gameObject()->activeSelf());
}

// A boost placed on the track waits, hidden and not counting, however long the player takes to reach it;
// the player walking in starts it with its whole time, once, and nothing else does.
TEST_F(BoostsTest, ABoostOnTheTrackWaitsForThePlayerToWalkInAndThenBeginsWithItsWholeTime) {
  player->gameObject()->set_tag(Tags::Player);
  auto body = player->gameObject()->AddComponent<Rigidbody>();
  // Kinematic and without gravity, so that physics leaves the position to the player's own moves.
  body->isKinematic = true;
  body->useGravity = false;
  auto box = player->gameObject()->AddComponent<BoxCollider>();
  // Half the height, so the box stands on the ground from 0 to 9. The zone's box has the same
  // shape, and the two do not meet from neighbouring cells.
  box->center = Vector3(0, 4.5f, 0);
  box->size = Vector3(8, 9, 8);

  auto zoneObject = GameObject::Create("BoostZone");
  zoneObject->SetActive(false);  // wakes once its fields are set, as a loaded prefab does
  zoneObject->transform()->set_position(GridEntity::CellToWorld(0, 0, 3));
  auto zoneBox = zoneObject->AddComponent<BoxCollider>();
  zoneBox->isTrigger = true;
  zoneBox->center = Vector3(0, 4.5f, 0);
  zoneBox->size = Vector3(8, 9, 8);
  auto zone = zoneObject->AddComponent<BoostTrigger>();
  auto boostObject = GameObject::Create("StealthBoost");
  // With false the boost keeps its local position and so sits at the zone, not at the world's
  // origin.
  boostObject->transform()->SetParent(zoneObject->transform(), false);
  auto boost = boostObject->AddComponent<StealthBoost>();
  boost->duration = 3.0f;
  zone->boost = boost;
  zoneObject->SetActive(true);

  // Longer than the boost's 3 seconds: one that counted from the moment it was placed would be
  // over by now.
  RunFor(5.0f);
  EXPECT_FALSE(boost->Running()) << "it has not begun";
  EXPECT_TRUE(boost->timer == nullptr) << "nor counted down";
  EXPECT_FALSE(boostObject->activeSelf());
  EXPECT_EQ(player->boostStealth, 0);
  ASSERT_EQ(BoostTrigger::WaitingTriggers().size(), 1u);

  auto stranger = GameObject::Create("Stranger")->AddComponent<BoxCollider>();
  // Calls the handler directly, so the refusal is the trigger's own decision and does not depend
  // on where the stranger stands.
  zone->OnTriggerEnter(stranger);
  Step();
  EXPECT_FALSE(boost->Running()) << "only the player starts it";

  // The player starts in cell 1 and the zone is in cell 3, so this move ends next to it and the
  // second one enters.
  player->MoveForward();
  ASSERT_TRUE(PlayerSettle());
  EXPECT_FALSE(boost->Running()) << "a cell short of it";
  const float walkedIn = Time::time();
  player->MoveForward();
  ASSERT_TRUE(RunUntil([&] { return boost->Running(); }, 1.0f)) << "the player walked into its cell";
  EXPECT_EQ(player->boostStealth, 2);
  // The time since the move began is taken off: 0.05 seconds into it, about 2.95 should be left.
  EXPECT_NEAR(boost->SecondsLeft(), 3.0f - (Time::time() - walkedIn), 0.1f) << "its whole time";
  EXPECT_TRUE(BoostTrigger::WaitingTriggers().empty());
  EXPECT_FALSE(zoneBox->enabled());

  ASSERT_TRUE(RunUntil([&] { return !boost->Running(); }, 4.0f));
  // The zone's collider is off by now, so the player's box is passed in by hand to show that the
  // handler itself refuses a second start.
  zone->OnTriggerEnter(box);
  Step();
  EXPECT_FALSE(boost->Running()) << "used once";
  EXPECT_EQ(player->boostStealth, 0);
}

TEST_F(BoostsTest, ABoostDestroyedWhileItRunsLetsGoOfWhatItHolds) {
  // Ten seconds each, far more than the frames run here, so only the destruction can release what
  // the boosts hold.
  auto stealth = StartBoost<StealthBoost>(10.0f);
  auto slow = StartBoost<SlowTimeBoost>(10.0f);
  EXPECT_EQ(TimedBoost::RunningBoosts().size(), 2u);
  Object::Destroy(stealth->gameObject());
  Object::Destroy(slow->gameObject());
  // The effects are checked after a frame has passed, once the destruction has been carried out.
  Step();
  EXPECT_EQ(player->boostStealth, 0);
  EXPECT_FLOAT_EQ(player->timeFactorA, 1.0f);
  EXPECT_EQ(timeScale->targetScale, 1.0f);
  EXPECT_TRUE(TimedBoost::RunningBoosts().empty());
}

}  // namespace
