// The power-up slot and the rules of each kind: what use refuses and keeps, what the badge counts, and that
// shared state on a character is held by source, so one effect ending never undoes another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/time.h"
#include "entities/powerups/chunk_effect_power_up.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/time_slow_power_up.h"
#include "power_up_scene.h"
#include "services/analytics/analytics.h"

using namespace engine;

namespace {

// Checks power-ups by putting one in the slot with Hold, using it through UsePowerUp, and reading
// what changed on the slot, the player, the time scale and the recorded badge. A refused use
// returns false and leaves the power-up held; an accepted one empties the slot and raises Changed
// once. Effects then run on across moves or seconds, so tests advance them with StepForward or
// RunFor. Tests that use several power-ups check that a later one takes over or adds to an earlier
// one without leaving its share behind on the character.
class PowerUpsTest : public PowerUpScene {
 protected:
  int changes = 0;

  void SetUp() override {
    PowerUpScene::SetUp();
    // Row 3: a wall at x = -1 and a gap at x = 1.
    std::vector<std::string> rows(20, ".........");
    // The middle character, index 4, is x = 0, so '#' at index 3 is x = -1 and 'x' at index 5 is x
    // = 1. Column 0 stays open, which lets StepForward walk straight through this row.
    rows[3] = "...#.x...";
    Track(rows);
    PlacePlayer(0, 1);
    Step();
    PowerUpSlot::AddChangedHandler(EventOwner(), [this] { ++changes; });
  }
  void StepForward() {
    player->MoveForward();
    ASSERT_TRUE(PlayerSettle());
  }
};

TEST_F(PowerUpsTest, UseWithNothingHeldFailsAndAUseReportsTheKindOnceAndEmptiesTheSlot) {
  const int errors = log().Count(LogLevel::Error);
  EXPECT_FALSE(slot->UsePowerUp());
  EXPECT_EQ(log().Count(LogLevel::Error) - errors, 1);
  EXPECT_EQ(changes, 0);

  session->StartRun();
  session->AddScore(40);
  Hold<ChunkEffectPowerUp>();
  // Cleared after Hold, so that a change raised by filling the slot is not counted with the one
  // raised by the use.
  changes = 0;
  const std::size_t sent = Analytics::Sent().size();
  const std::size_t hits = tracker->hits.size();
  EXPECT_TRUE(slot->UsePowerUp());
  EXPECT_TRUE(slot->held == nullptr);
  EXPECT_EQ(changes, 1) << "Changed fires once on use";
  ASSERT_EQ(tracker->hits.size(), hits + 1);
  const AnalyticsHit& hit = tracker->hits.back();
  EXPECT_EQ(hit.category, "Run") << "the run report's category";
  EXPECT_EQ(hit.action, "PowerUpUsed");
  EXPECT_EQ(hit.label, "ChunkEffect");
  EXPECT_EQ(hit.value, 1);
  // Held as a local copy, which keeps the reference e below valid for the remaining checks.
  const auto events = Analytics::Sent();
  ASSERT_EQ(events.size(), sent + 1);
  const CustomEventRecord& e = events.back();
  EXPECT_EQ(e.name, "PowerUpUsed");
  ASSERT_EQ(e.values.Count(), 4);
  EXPECT_EQ(e.values.Find("powerUp")->Unbox<std::string>(), "ChunkEffect");
  EXPECT_EQ(e.values.Find("total")->Unbox<int>(), 40);
  EXPECT_EQ(e.values.Find("coins")->Unbox<int>(), 0);
  EXPECT_EQ(e.values.Find("costume")->Unbox<std::string>(), "") << "this player wears nothing";
}

TEST_F(PowerUpsTest, ACloneCannotStartIntoAWallOrAGapAndStaysHeld) {
  struct Case {
    int x;
    bool usable;
  };
  // The usable case comes last because its clone stays in play after the loop, and a clone in play
  // is itself a reason for refusal.
  for (const Case c : {Case{-1, false}, Case{1, false}, Case{0, true}}) {
    player->transform()->set_position(Vector3(c.x * 9.0f, track->GetHeight(c.x, 0, 2), 18.0f));
    // Setting the transform alone does not count as a move, so the current cell is refreshed by
    // hand. The player now stands on row 2, and the cell ahead is on row 3: wall, gap or open by
    // x.
    PlayerCharacter::UpdateCurrentCell(player);
    auto clone = Hold<ClonePowerUp>();
    wiggles = 0;
    changes = 0;
    EXPECT_EQ(slot->UsePowerUp(), c.usable) << "x " << c.x;
    EXPECT_EQ(wiggles, c.usable ? 0 : 1) << "x " << c.x;
    EXPECT_EQ(slot->held == clone, !c.usable) << "x " << c.x << ": refused, it stays held";
    EXPECT_EQ(changes, c.usable ? 1 : 0);
  }
  ASSERT_FALSE(ClonePowerUp::WaitingPlayer() == nullptr);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 3))) << "the clone on the cell ahead";
  Hold<ClonePowerUp>();
  EXPECT_FALSE(slot->UsePowerUp()) << "not while a clone acts";
}

TEST_F(PowerUpsTest, TimeSlowIsRefusedUnlessTheTimeScaleIsExactlyOne) {
  // 0.999 is the close case: a comparison with a tolerance could take it for 1 and let the use
  // through during the blend.
  for (float scale : {0.25f, 0.6f, 0.999f}) {  // slow motion, and its blend back to 1
    Time::set_timeScale(scale);
    auto slow = Hold<TimeSlowPowerUp>();
    wiggles = 0;
    EXPECT_FALSE(slot->UsePowerUp()) << scale;
    EXPECT_EQ(wiggles, 1);
    EXPECT_TRUE(slot->held == slow);
    EXPECT_EQ(player->timeFactorB, 1.0f);
  }
  Time::set_timeScale(1.0f);
  // No new Hold is needed, since the power-up refused in the last pass of the loop is still in the
  // slot.
  EXPECT_TRUE(slot->UsePowerUp());
  EXPECT_EQ(timeScale->targetScale, timeScale->pauseScale) << "the hold slows time";
  EXPECT_TRUE(RunUntil([&] { return Time::timeScale() == timeScale->pauseScale; }, 2.0f));
  EXPECT_EQ(player->timeFactorB, TimeSlowPowerUp::PlayerFactor);
}

TEST_F(PowerUpsTest, InvisibilityOfTwelveShowsElevenFirstAndEndsOnTheTwelfthMove) {
  Hold<InvisibilityPowerUp>(12);
  ASSERT_TRUE(slot->UsePowerUp());
  ASSERT_FALSE(badge.empty());
  // The badge shows the amount less one, less the moves made: 12 - 1 = 11 at the start, and 0
  // after eleven moves. The effect still lasts through the twelfth move.
  EXPECT_EQ(badge.front(), (BadgeWrite{11, true}));
  EXPECT_EQ(player->cloakStealth, 2);
  EXPECT_FALSE(player->queuePermission);
  for (int move = 1; move <= 11; ++move) StepForward();
  // The badge is rewritten by a repeating call, so a little time passes to let it show the count
  // after the last move.
  RunFor(0.3f);
  EXPECT_EQ(badge.back(), (BadgeWrite{0, true})) << "0 while the last move is pending";
  EXPECT_EQ(player->cloakStealth, 2);
  StepForward();
  EXPECT_EQ(player->cloakStealth, 0) << "off on the twelfth move";
  EXPECT_TRUE(player->queuePermission);
  EXPECT_EQ(badge.back(), (BadgeWrite{-1, true})) << "the badge hides";
  const std::size_t writes = badge.size();
  RunFor(1.0f);
  EXPECT_EQ(badge.size(), writes) << "the repeating badge call ends with the invisibility";
}

TEST_F(PowerUpsTest, ASecondInvisibilityTakesOverTheCountTheCloakAndTheBadge) {
  Hold<InvisibilityPowerUp>(5);
  ASSERT_TRUE(slot->UsePowerUp());
  StepForward();
  Hold<InvisibilityPowerUp>(3);
  const std::size_t from = badge.size();
  ASSERT_TRUE(slot->UsePowerUp());
  RunFor(1.0f);
  // The second shows 3 - 1 = 2. The first, with one of its 5 moves made, would show 5 - 1 - 1 = 3,
  // so a 3 here would mean that it is still writing.
  for (const BadgeWrite& w : BadgeSince(from)) EXPECT_EQ(w, (BadgeWrite{2, true})) << "only the second one counts";
  EXPECT_EQ(player->CloakSources(), 1);
  for (int move = 1; move <= 3; ++move) StepForward();
  // The first had 4 moves left when the second took over, so after 3 more its own cloak would
  // still be on.
  EXPECT_EQ(player->cloakStealth, 0) << "the first one's cloak does not outlive the second";
  EXPECT_EQ(player->CloakSources(), 0);
}

TEST_F(PowerUpsTest, TheCloneShowsOnTheBadgeOverAnInvisibilityWhichShowsAgainAfterIt) {
  Hold<InvisibilityPowerUp>(12);
  ASSERT_TRUE(slot->UsePowerUp());
  Hold<ClonePowerUp>(2);
  const std::size_t from = badge.size();
  ASSERT_TRUE(slot->UsePowerUp());
  Ref<PlayerCharacter> clone = PlayerCharacter::Current();
  ASSERT_FALSE(clone == player);
  EXPECT_EQ(clone->cloakStealth, 0) << "the cloak stays on the character it was put on";
  EXPECT_EQ(player->cloakStealth, 2);
  ASSERT_TRUE(RunUntil([] { return ClonePowerUp::WaitingPlayer() == nullptr; }, 3.0f));
  std::vector<int> values;
  for (const BadgeWrite& w : BadgeSince(from)) values.push_back(w.value);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.front(), 2);
  EXPECT_EQ(values.back(), 0) << "the clone's end hides its count";
  for (int v : values) EXPECT_LE(v, 2) << "the invisibility's 11 never interrupts the clone's seconds";
  const std::size_t after = badge.size();
  RunFor(0.3f);
  ASSERT_GT(badge.size(), after);
  // The clone's end makes the player bump in place, and that counts as one of its moves: 12 - 1 -
  // 1 = 10.
  EXPECT_EQ(badge.back(), (BadgeWrite{10, true})) << "the invisibility shows again, less the bump in place";
  EXPECT_EQ(player->cloakStealth, 2) << "still cloaked for its own moves";
}

TEST_F(PowerUpsTest, FactorsAndTheCloakCombineTheirSourcesOnTheCharacter) {
  // Their addresses alone serve as source keys; the values are not used.
  int heavy = 0, speed = 0;
  struct Step {
    const int* source;
    float factor;
    float expected;
  };
  // The factors of all sources are multiplied: 3, then 3 * 0.5 = 1.5, then 1 * 0.5 = 0.5, then 1.
  // Setting a source back to 1 takes its share out and leaves the other's.
  for (const Step s : {Step{&heavy, 3.0f, 3.0f}, Step{&speed, 0.5f, 1.5f}, Step{&heavy, 1.0f, 0.5f},
                       Step{&speed, 1.0f, 1.0f}}) {
    player->SetTimeFactorA(s.source, s.factor);
    EXPECT_FLOAT_EQ(player->timeFactorA, s.expected);
  }
  player->ApplyHeavySteps();
  player->SetSpeedFactor(0.5f);
  player->RemoveHeavySteps();
  EXPECT_FLOAT_EQ(player->timeFactorA, 0.5f) << "the heavy buff's end keeps the speed factor";

  int a = 0, b = 0;
  player->EnterCloak(&a);
  player->EnterCloak(&b);
  player->LeaveCloak(&a);
  EXPECT_EQ(player->cloakStealth, 2) << "the other source still holds the cloak";
  EXPECT_FALSE(player->chargePermission);
  // With a bare counter this repeated leave would use up the share of b and end the cloak early.
  // As sources are told apart, it changes nothing.
  player->LeaveCloak(&a);
  EXPECT_EQ(player->CloakSources(), 1) << "a source leaves once";
  player->LeaveCloak(&b);
  EXPECT_EQ(player->cloakStealth, 0);
  EXPECT_TRUE(player->chargePermission);
  EXPECT_TRUE(player->queuePermission);
}

TEST_F(PowerUpsTest, ASecondTimeSlowCarriesTheTimeLeftAndNormalSpeedReturnsOnlyAtItsEnd) {
  auto first = Hold<TimeSlowPowerUp>(4);
  ASSERT_TRUE(slot->UsePowerUp());
  RunFor(1.0f);
  // The boost offer hands time slows out without the slot's check.
  auto second = GameObject::Create("Second")->AddComponent<TimeSlowPowerUp>();
  second->amount = 2;
  // Activated directly, because UsePowerUp would refuse it while the first one keeps the time
  // scale away from 1.
  second->Activate();
  EXPECT_NEAR(second->timer->duration, 5.0f, 0.05f) << "3 s carried over plus its own 2";
  EXPECT_FALSE(first->timer->running);
  EXPECT_EQ(player->timeFactorB, TimeSlowPowerUp::PlayerFactor) << "one contribution at a time";
  ASSERT_TRUE(RunUntil([] { return Time::timeScale() == 1.0f; }, 8.0f));
  // The 1 second run before the second start is taken off, leaving about 5 real seconds. The wide
  // margin leaves room for setup frames and the blend back to normal speed.
  EXPECT_NEAR(Time::realtimeSinceStartup() - 1.0f, 5.0f, 1.2f);
  EXPECT_EQ(player->timeFactorB, 1.0f);
  EXPECT_EQ(badge.back().value, 0);
}

}  // namespace
