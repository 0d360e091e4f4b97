/*
 * Presses claim on mission cards and refreshes them in a prepared scene, checking coins, files,
 * sounds and animation together. A claim credits the whole reward and writes the mission file at
 * the press; the coins, particles and flare that follow are only a show. Several tests therefore
 * advance time, destroy the card or restart the manager, and check that the balance no longer
 * moves. The scene fixture supplies the missions, the cards and the counters for sounds, saves and
 * coin changes.
 */
#include "progression/missions/mission_panel.h"

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "mission_card_scene.h"

using engine::Ptr;
using engine::Ref;

namespace {

class MissionPanelTest : public MissionCardScene {};

TEST_F(MissionPanelTest, AClaimCreditsTheWholeRewardOnceAndBothFilesAgree) {
  // The balance is compared with this starting value, so the test does not depend on what the
  // player owns at first.
  const int before = PlayerProgress::Instance()->Coins();
  Ptr<PickupCountMission> mission = PutMission(1, 5, 5, 125);
  Ref<MissionPanel> card = Card(1);
  Step();

  card->ClaimReward();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 125) << "credited at the press, not coin by coin";
  EXPECT_EQ(coinsChanged, std::vector<int>{125});
  EXPECT_TRUE(mission->RewardClaimed());
  // Read back from disk right after the press, before any time step, so closing the game during
  // the show cannot bring the reward back.
  ASSERT_NE(MissionFile().slotMission1, nullptr);
  EXPECT_TRUE(MissionFile().slotMission1->RewardClaimed()) << "the mission file says claimed at once";
  EXPECT_EQ(gain->text->text, "+125");
  EXPECT_EQ(OneShots("Audio/reward"), 1);
  EXPECT_TRUE(card->rewardParticles->isPlaying());

  // 1.4 s lies just inside the 1.5 s show and the next 0.2 s step just past it, which brackets the
  // end from both sides.
  RunFor(1.4f);
  EXPECT_TRUE(card->rewardParticles->isPlaying()) << "the show lasts 1.5 s";
  RunFor(0.2f);
  EXPECT_FALSE(card->rewardParticles->isPlaying());
  // 125 coins over one second, one clink per 0.1 s of game time at most.
  EXPECT_GE(OneShots("Audio/coin"), 9);
  EXPECT_LE(OneShots("Audio/coin"), 11);
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(card->rewardFlare->brightness, 0.0f);
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 125) << "the clinking coins pay nothing more";
  EXPECT_EQ(coinsChanged.size(), 1u);

  card->ClaimReward();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 125) << "a second claim pays nothing";
  EXPECT_EQ(OneShots("Audio/interface"), 1);

  // The next start reads both files back: the coins are there and the mission stays claimed.
  PlayerProgress::Load();
  StartManager();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 125);
  ASSERT_NE(manager->slotMission1, nullptr);
  EXPECT_TRUE(manager->slotMission1->RewardClaimed());
  card->ClaimReward();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 125);
}

// The payout does not depend on the card: destroyed 0.3 s into its show, it leaves the full 40
// coins credited, with a single change notice and no second payment after a restart.
TEST_F(MissionPanelTest, ACardGoneDuringThePayoutLosesNoCoinAndPaysNothingTwice) {
  const int before = PlayerProgress::Instance()->Coins();
  PutMission(1, 5, 5, 40);
  Ref<MissionPanel> card = Card(1);
  Step();
  card->ClaimReward();
  RunFor(0.3f);
  // What a scene load does to the card in the middle of its show.
  engine::Object::Destroy(card->gameObject());
  RunFor(2.0f);
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 40);
  EXPECT_EQ(coinsChanged, std::vector<int>{40});

  PlayerProgress::Load();
  StartManager();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 40);
  EXPECT_TRUE(manager->slotMission1->RewardClaimed());
  Ref<MissionPanel> next = Card(1, "Next scene's card");
  Step();
  next->ClaimReward();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), before + 40) << "the restarted game does not pay it again";
}

// The four refusals look the same to the player: a sound, a shake and an unchanged balance. A
// second press plays the sound again but starts no new shake.
TEST_F(MissionPanelTest, AClaimOfNothingClaimableIsRefusedWithASoundAndOneShake) {
  struct Case {
    const char* what;
    int slot;        // the card's slot
    int count;       // of a target of 5; -1 leaves the slot empty
    bool claimed;
  };
  const Case cases[] = {
      {"not done", 1, 4, false},
      {"already claimed", 1, 5, true},
      {"an empty slot", 2, -1, false},
      {"no such slot", 7, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared each round so that the sound counts below are totals for this case alone.
    engine::AudioLog::Current().Clear();
    const int before = PlayerProgress::Instance()->Coins();
    // For slot 7 a finished, unclaimed mission is put into slot 1, so the refusal comes from the
    // slot number and not from a lack of anything to claim.
    if (c.count >= 0) PutMission(c.slot == 7 ? 1 : c.slot, c.count, 5, 30, c.claimed);
    else manager->slotMission2 = Ptr<Mission>();
    Ref<MissionPanel> card = Card(c.slot);
    Step();
    const float x = card->transform()->localPosition().x;

    card->ClaimReward();
    EXPECT_EQ(OneShots("Audio/interface"), 1);
    const int shake = card->shakeTweenId;
    EXPECT_TRUE(engine::tween::IsTweening(shake));
    // A step between the presses moves the shake on. A second shake begun from a displaced
    // position could leave the card resting away from x.
    Step();
    card->ClaimReward();
    EXPECT_EQ(OneShots("Audio/interface"), 2);
    EXPECT_EQ(card->shakeTweenId, shake) << "a press during the shake only sounds";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(card->transform()->localPosition().x, x) << "the shake ends where it began";
    EXPECT_EQ(PlayerProgress::Instance()->Coins(), before);
    EXPECT_EQ(OneShots("Audio/reward"), 0);
    engine::Object::DestroyImmediate(card->gameObject());
  }
  EXPECT_TRUE(coinsChanged.empty());
}

TEST_F(MissionPanelTest, ARewardOfNoCoinsIsClaimedWithoutPayingOrSaving) {
  PutMission(1, 5, 5, 0);
  Ref<MissionPanel> card = Card(1);
  Step();
  // Taken after the scene is set up, so only a save caused by the claim itself would change the
  // number.
  const int savedBefore = saves;
  card->ClaimReward();
  EXPECT_TRUE(manager->slotMission1->RewardClaimed());
  EXPECT_EQ(saves, savedBefore);
  EXPECT_EQ(OneShots("Audio/reward") + OneShots("Audio/interface"), 0);
}

// Three conditions must hold for the completion clip: the target is reached, the reward is
// unclaimed and the refresh is not silent. At 999 of 1000 the bar is nearly full, but nothing
// plays.
TEST_F(MissionPanelTest, RefreshFillsTheBarAndPlaysTheCompletionOfAnUnclaimedMissionOnly) {
  struct Case {
    const char* what;
    int count;  // of 1000
    bool claimed;
    bool silent;
    float bar;          // once the tweens have run
    int completions;    // plays of the card's completion clip
    bool markShown;
  };
  const Case cases[] = {
      {"nearly done", 999, false, false, 0.999f, 0, false},
      {"done", 1000, false, false, 1.0f, 1, true},
      {"done, silently", 1000, false, true, 0.0f, 0, false},
      {"claimed", 1000, true, false, 1.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::AudioLog::Current().Clear();
    PutMission(1, c.count, 1000, 50, c.claimed);
    Ref<MissionPanel> card = Card(1);
    Step();
    card->Refresh(c.silent);
    // Waits past the clip's length, so the bar, the mark and the turned reward are read at rest.
    RunFor(kClipLength + 0.35f);
    EXPECT_NEAR(card->progressBar->value(), c.bar, 1e-4f);
    EXPECT_EQ(OneShots("Audio/fill"), c.completions);
    EXPECT_EQ(OneShots("Audio/mission_complete"), c.completions);
    EXPECT_EQ(card->completedObject->activeSelf(), c.markShown);
    if (c.markShown) {
      EXPECT_FLOAT_EQ(card->completedObject->transform()->localScale().x, 1.0f);
    }
    // Euler angles are read back in the range from 0 to 360, so a turn of -90 appears as 270.
    const float turned = card->rewardObject->transform()->localEulerAngles().x;
    if (c.claimed) {
      EXPECT_NEAR(turned, 270.0f, 1e-3f) << "the claimed reward lies turned by -90 on x";
    }
    engine::Object::DestroyImmediate(card->gameObject());
  }
}

TEST_F(MissionPanelTest, ACompletionShownInFullStartsAgainFromHalfway) {
  PutMission(1, 5, 5, 50);
  Ref<MissionPanel> card = Card(1);
  Step();
  // Bar and remembered progress are set together, as if the completion had already been shown. A
  // replay from 1 to 1 would move nothing, so the refresh sets both back to 0.5 and fills the bar
  // again.
  card->progressBar->set_value(1.0f);
  card->displayedProgress = 1.0f;
  card->RefreshAnimated();
  EXPECT_FLOAT_EQ(card->progressBar->value(), 0.5f);
  EXPECT_FLOAT_EQ(card->displayedProgress, 0.5f);
  RunFor(kClipLength + 0.1f);
  EXPECT_FLOAT_EQ(card->progressBar->value(), 1.0f);
  EXPECT_EQ(OneShots("Audio/fill"), 1);
}

// Slot 3 is the last of the three slots. The time text starts at hours because no full day is
// left, and the smaller units keep two digits.
TEST_F(MissionPanelTest, TextsShowTheSlotsMissionAndItsTimeLeft) {
  PutMission(3, 0, 5, 50);
  Ref<MissionPanel> card = Card(3);
  Step();
  card->UpdateTexts();
  EXPECT_EQ(card->descriptionText->text, "Collect 5 pickups");
  EXPECT_EQ(card->timeLeftText->text, MissionPanel::TimeLeftPrefix + "3h 00m 00s");
}

}  // namespace
