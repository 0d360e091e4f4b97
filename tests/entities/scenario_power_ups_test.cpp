// Each power-up kind in play: the player walks into a power-up pickup on a test chunk, the slot takes it at
// the end of the bounce, and the HUD's use runs it on the manual clock with the keys steering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/time.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/powerups/time_slow_power_up.h"
#include "power_up_scene.h"

using namespace engine;

namespace {

// Each test shares one opening: CollectAhead brings a chosen kind into the slot through a real
// pickup and leaves the player settled on (0, 2), from where the test uses the slot and steers.
class ScenarioPowerUpsTest : public PowerUpScene {
 protected:
  // A fixed-kind pickup on the cell ahead of the player at (0, 1); the player walks in and the slot takes
  // it. Guards made before this call are laid on the chunk.
  void CollectAhead(int kind, int amount, int rows = 12) {
    Lay(std::vector<std::string>(static_cast<std::size_t>(rows), "........."));
    auto go = GameObject::Create("PowerUp");
    go->transform()->set_position(GridEntity::CellToWorld(0, 0, 2));
    auto trigger = go->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // Centred at half its height, the box stands on the floor from 0 to 9. At 8 units wide in a
    // 9-unit cell it stays half a unit inside each edge, so only a step onto this cell meets it.
    trigger->center = Vector3(0, 4.5f, 0);
    trigger->size = Vector3(8, 9, 8);
    auto pickup = go->AddComponent<PowerUpPickup>();
    pickup->fixedKind = true;
    pickup->powerUpKind = kind;
    pickup->powerUpAmount = amount;
    PlaceBodiedPlayer(0, 1);
    Step();
    session->StartRun();
    // Recording begins before the step onto the pickup, so an event list starts with the
    // collection (16), followed by the use (14).
    Record({GameEventId::PowerUpCollected, GameEventId::PowerUpUsed, GameEventId::PlayerCaught});
    Press(KeyCode::UpArrow);
    ASSERT_TRUE(RunUntil([&] { return slot->held != nullptr; }, 2.0f)) << "the pickup never reached the slot";
    ASSERT_EQ(slot->held->Kind(), kind);
    // The step has to end first, so that the power-up is used from (0, 2) and the next key starts
    // a new step.
    ASSERT_TRUE(PlayerSettle());
  }
  void Walk(KeyCode key) {
    Press(key);
    // The current character is looked up again on every poll, so the same helper steers the player
    // or its clone.
    ASSERT_TRUE(RunUntil([&] { return !tween::IsTweening(PlayerCharacter::Current()->gameObject()); }, 3.0f));
  }
};

TEST_F(ScenarioPowerUpsTest, InvisibilityWalksThroughAWatchedCellForItsMovesAndThenTheCloakIsOff) {
  GuardAt(2, 4, Facing::Left);  // watches (1, 4) and (0, 4)
  // Three moves from (0, 2) reach (0, 5): the second lands on the watched (0, 4) under the cloak,
  // and the third ends it one cell past the guard's view.
  CollectAhead(0, 3);
  ASSERT_TRUE(slot->UsePowerUp());
  EXPECT_EQ(player->cloakStealth, 2);
  Walk(KeyCode::UpArrow);  // (0, 3)
  Walk(KeyCode::UpArrow);  // (0, 4), watched
  EXPECT_FALSE(session->isOver) << "not seen while cloaked";
  Walk(KeyCode::UpArrow);  // (0, 5): the third move ends the cloak
  EXPECT_EQ(player->cloakStealth, 0);
  EXPECT_EQ(events, (std::vector<int>{16, 14}));
  Press(KeyCode::DownArrow);  // back into the watched cell, uncloaked
  ASSERT_TRUE(RunUntil([&] { return session->isOver; }, 3.0f)) << "seen once the cloak is off";
  EXPECT_EQ(events.back(), 23);
}

TEST_F(ScenarioPowerUpsTest, TheCloneIsSteeredWhileThePlayerWaitsAndTheTimersEndPutsThePlayerWhereItStood) {
  camera->followZ = true;
  CollectAhead(1, 2);
  RunFor(1.0f);  // the camera catches up with the player's step
  // Read before the use, so the check after the handover also fails if switching targets alters
  // the framing.
  const float offsetZ = camera->offset.z;
  ASSERT_TRUE(slot->UsePowerUp());
  Ref<PlayerCharacter> clone = PlayerCharacter::Current();
  ASSERT_FALSE(clone == player);
  EXPECT_TRUE(ClonePowerUp::WaitingPlayer() == player);
  EXPECT_FALSE(player->enabled());
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 3))) << "on the cell ahead";
  EXPECT_TRUE(camera->followTarget == clone) << "the camera follows the clone";
  EXPECT_EQ(camera->transform()->position().z, clone->transform()->position().z - offsetZ)
      << "snapped to the clone, keeping the framing";
  ASSERT_FALSE(marked.empty());
  EXPECT_TRUE(marked.back() == clone->transform()) << "the badge's marker follows the clone";

  // The sidestep puts the clone on (1, 3), which differs from the waiting player's (0, 2) and the
  // clone's first cell (0, 3), so the final position shows which one the player takes.
  Walk(KeyCode::RightArrow);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(1, 0, 3)));
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 2))) << "the real player waits";

  ASSERT_TRUE(RunUntil([] { return ClonePowerUp::WaitingPlayer() == nullptr; }, 3.0f));
  EXPECT_TRUE(PlayerCharacter::Current() == player);
  EXPECT_TRUE(player->enabled());
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(1, 0, 3))) << "the player takes the clone's place";
  EXPECT_TRUE(camera->followTarget == player);
  EXPECT_TRUE(marked.back() == player->transform());
  EXPECT_EQ(badge.back(), (BadgeWrite{0, false}));
  EXPECT_FALSE(session->isOver);
  Walk(KeyCode::UpArrow);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(1, 0, 4))) << "the keys steer the player again";
  // The camera needs time to catch up with the step before the exact comparison.
  RunFor(1.5f);
  EXPECT_EQ(camera->transform()->position().z, player->transform()->position().z - camera->offset.z)
      << "the camera follows the player's steps again";
}

TEST_F(ScenarioPowerUpsTest, TheChunkEffectBurstsOnTheChunkUnderThePlayer) {
  // Set before the use, so that the burst has this clip to play and OneShots can count it.
  SoundManager::Instance()->scatterClip = Clip("Audio/scatter");
  CollectAhead(2, 12);
  ASSERT_TRUE(slot->UsePowerUp());
  EXPECT_EQ(OneShots("Audio/scatter"), 1);
  EXPECT_EQ(effects->popupText->text, "SCATTER");
  EXPECT_EQ(events, (std::vector<int>{16, 14}));
}

TEST_F(ScenarioPowerUpsTest, TheDecoysNoiseKnocksOutTheGuardsInRangeAndNoOther) {
  auto near = GuardAt(2, 10, Facing::Forward, {}, "Near");
  auto far = GuardAt(0, 25, Facing::Forward, {}, "Far");  // 23 rows from the decoy
  // The far guard on row 25 needs a longer chunk than the default 12 rows. Both guards face up the
  // lane, away from the player on row 2.
  CollectAhead(3, 12, 30);
  ASSERT_TRUE(slot->UsePowerUp());
  ASSERT_TRUE(RunUntil([&] { return near->guardState == EnemyCharacter::StateDefeated; }, 1.0f));
  // The near guard is already down; the extra half second gives the noise time to reach the far
  // one if its range were too wide.
  RunFor(0.5f);
  EXPECT_NE(far->guardState, EnemyCharacter::StateDefeated);
  auto decoy = Object::FindObjectOfType<NoiseEmitter>();
  ASSERT_FALSE(decoy == nullptr);
  const Vector3 cell = decoy->UpdateCell();
  EXPECT_EQ(cell.x, 0.0f) << "where the player stood";
  EXPECT_EQ(cell.z, 2.0f);
  // The noise's range is 20, not the pickup's amount of 12. The near guard is 8 rows away and the
  // far one 23, one on each side of that limit.
  EXPECT_EQ(decoy->range, 20);
}

TEST_F(ScenarioPowerUpsTest, TimeSlowSpeedsUpThePlayerItWasUsedOnEvenWhenACloneStartsMeanwhile) {
  CollectAhead(4, 2);
  ASSERT_TRUE(slot->UsePowerUp());
  EXPECT_EQ(timeScale->targetScale, timeScale->pauseScale) << "the hold slows time";
  EXPECT_EQ(player->timeFactorB, TimeSlowPowerUp::PlayerFactor);
  ASSERT_EQ(badge.back(), (BadgeWrite{2, false}));

  // This fills the slot without a second pickup. The amount of 20 keeps the clone running well
  // past the time slow's 2 s, so the clone is still current when time returns to normal.
  Hold<ClonePowerUp>(20);
  ASSERT_TRUE(slot->UsePowerUp()) << "the clone needs no normal speed";
  Ref<PlayerCharacter> clone = PlayerCharacter::Current();
  ASSERT_FALSE(clone == player);
  // The speed-up belongs to the player it was applied to; the clone starts at the normal factor.
  EXPECT_EQ(clone->timeFactorB, 1.0f);

  ASSERT_TRUE(RunUntil([] { return Time::timeScale() == 1.0f; }, 3.0f)) << "two seconds of real time";
  // The current character is the clone here, so a restore aimed at the current character would
  // leave the waiting player sped up.
  EXPECT_EQ(player->timeFactorB, 1.0f) << "restored on the player it was applied to";
  EXPECT_EQ(clone->timeFactorB, 1.0f);
  EXPECT_TRUE(PlayerCharacter::Current() == clone) << "the clone's own time runs on";
  // Ended by hand rather than by its timer, to check that handing control back does not bring the
  // old factor with it.
  ClonePowerUp::EndClone(false);
  EXPECT_EQ(player->timeFactorB, 1.0f);
}

}  // namespace
