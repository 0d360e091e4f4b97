// The prize draw's chooser: item candidates by the wearable id rule, the weighted coin amounts at their
// bounds, and what granting a reward pays.
#include "services/lottery/reward_lottery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/progress/player_progress.h"
#include "engine/math/random.h"
#include "engine/render/particle_system.h"
#include "run/session/game_session.h"

using namespace engine;

namespace {

// Draws and pays prizes against lotteries built inside each test. MakeLottery fills the item list
// and the weight table, then runs a frame so that the candidates exist before a test reads them.
// Draws are made repeatable by scripting Random just before the pick, and refused draws are
// recognised by their error in the log. The last two tests need no lottery object: GrantReward is
// static and works on PlayerProgress, with or without a GameSession in the scene.
class RewardLotteryTest : public GameFixture {
 protected:
  Ref<RewardLottery> lottery;

  // A lottery on its own object, its items and amounts set before it wakes and starts.
  void MakeLottery(const std::vector<std::string>& itemNames, const std::vector<AmountWeight>& amounts = {}) {
    auto go = GameObject::Create("Lottery");
    // An active object would wake the component inside AddComponent, while its items and weights
    // are still empty.
    go->SetActive(false);
    lottery = go->AddComponent<RewardLottery>();
    for (const std::string& name : itemNames) {
      auto item = GameObject::Create(name)->AddComponent<WearableItem>();
      item->itemName = name;
      lottery->items.Add(item);
    }
    for (const AmountWeight& entry : amounts) lottery->amountWeights.Add(entry);
    go->SetActive(true);
    Step();
  }
};

TEST_F(RewardLotteryTest, StartMakesOneLockedItemRewardPerItemUnderTheWearableId) {
  // The first name needs converting, with its capitals lowered and its space turned into an
  // underscore; the second already has the form of an id and must come through unchanged.
  MakeLottery({"Night Owl", "brindle_variant2"});
  ASSERT_EQ(lottery->candidates.Count(), 2);
  const std::vector<std::string> ids = {"night_owl", "brindle_variant2"};
  for (int i = 0; i < 2; ++i) {
    const Ptr<Reward>& reward = lottery->candidates[i];
    EXPECT_EQ(reward->Amount(), 0) << "candidate " << i;
    ASSERT_NE(reward->Item(), nullptr) << "candidate " << i;
    EXPECT_EQ(reward->Item()->id, ids[static_cast<std::size_t>(i)]) << "candidate " << i;
    EXPECT_FALSE(reward->Item()->unlocked) << "candidate " << i;
  }
  // The scripted value serves as the index itself, so 1 gives the second of the two candidates.
  Random::ScriptForTests({1});
  EXPECT_EQ(lottery->RandomCandidate(), lottery->candidates[1]);
  EXPECT_EQ(RewardLottery::Instance(), lottery) << "the scene's lottery is the one the getter hands out";
}

TEST_F(RewardLotteryTest, NoItemsMeansNoCandidateRatherThanAnIndexError) {
  MakeLottery({});
  EXPECT_FALSE(lottery->HasCandidates());
  EXPECT_EQ(lottery->RandomCandidate(), nullptr);
  EXPECT_TRUE(log().Contains("no candidates", LogLevel::Error));
}

TEST_F(RewardLotteryTest, PickAmountReturnsEachAmountOverItsShareOfTheRolls) {
  MakeLottery({}, {{50, 1}, {100, 1}, {200, 2}});
  EXPECT_EQ(lottery->amountIntervals.Count(), 0) << "the bounds wait for the first pick";
  struct Case {
    double roll;
    int amount;
  };
  // Bounds 0, 0.25 and 0.5: a roll on a bound still belongs to the amount below it, except the first.
  const std::vector<Case> cases = {{0.0, 50}, {0.1, 50}, {0.25, 50}, {0.3, 100}, {0.5, 100}, {0.9, 200}, {1.0, 200}};
  for (const Case& c : cases) {
    // Scripted anew for each case, so one roll feeds exactly one pick.
    Random::ScriptForTests({c.roll});
    EXPECT_EQ(lottery->PickAmount(), c.amount) << "roll " << c.roll;
  }
  // Still three entries after seven picks: the bounds are built once and not added to by later
  // picks.
  ASSERT_EQ(lottery->amountIntervals.Count(), 3);
  EXPECT_EQ(lottery->weightTotal, 4);
  // Each bound is the weight listed before the amount over the total of 4: 0/4 for 50, 1/4 for 100
  // and 2/4 for 200. A roll of 0.3 lies above 0.25 but not above 0.5, so it gives 100.
  EXPECT_FLOAT_EQ(lottery->amountIntervals.At(50), 0.0f);
  EXPECT_FLOAT_EQ(lottery->amountIntervals.At(100), 0.25f);
  EXPECT_FLOAT_EQ(lottery->amountIntervals.At(200), 0.5f);
}

TEST_F(RewardLotteryTest, ATableWithoutWeightPicksNothingAndSaysSo) {
  // An empty table and one with only zero weights both total 0, which leaves no shares to divide
  // the rolls into.
  for (const std::vector<AmountWeight>& table : {std::vector<AmountWeight>{}, std::vector<AmountWeight>{{50, 0}, {100, 0}}}) {
    MakeLottery({}, table);
    // Drops the error of the previous pass, so the check below can only be met by this table's
    // pick.
    log().Clear();
    EXPECT_EQ(lottery->PickAmount(), 0) << table.size() << " entries";
    EXPECT_TRUE(log().Contains("holds no weight", LogLevel::Error)) << table.size() << " entries";
  }
}

TEST_F(RewardLotteryTest, GrantRewardPaysCoinsWithoutTheEffectAndUnlocksTheItem) {
  auto session = GameObject::Create("Session")->AddComponent<GameSession>();
  session->coinEffect = GameObject::Create("CoinBurst")->AddComponent<ParticleSystem>();
  Step();
  auto item = MakePlain<ItemState>();
  item->id = "brindle_variant1";
  // One reward can carry both coins and an item, and both parts are granted.
  RewardLottery::GrantReward(MakePlain<Reward>(25, item));
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 25);
  EXPECT_FALSE(session->coinEffect->isPlaying()) << "a prize is paid without the pickup's coin burst";
  EXPECT_TRUE(PlayerProgress::Instance()->IsItemUnlocked("brindle_variant1"));
  // Replaces the progress in memory with the stored one, so the two checks after it show that
  // granting also saved.
  PlayerProgress::Load();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 25) << "saved";
  EXPECT_TRUE(PlayerProgress::Instance()->IsItemUnlocked("brindle_variant1")) << "saved";
}

TEST_F(RewardLotteryTest, GrantRewardOutsideARunPaysTheProgressAndAnEmptyRewardGrantsNothing) {
  Step();
  RewardLottery::GrantReward(MakePlain<Reward>(40));
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 40);
  int changes = 0;
  // Added after the 40 coins are paid, so that change is not counted. Counting changes also
  // catches a notification that leaves the balance as it was.
  auto token = PlayerProgress::AddChangedHandler(EventOwner::Of(*GameObject::Create("Listener")), [&] { ++changes; });
  RewardLottery::GrantReward(MakePlain<Reward>());
  // The handler holds a reference to the local counter, so it must be gone before the test
  // returns.
  PlayerProgress::RemoveChangedHandler(token);
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 40);
  EXPECT_EQ(PlayerProgress::Instance()->itemStates.Count(), 0);
  EXPECT_EQ(changes, 0);
}

}  // namespace
