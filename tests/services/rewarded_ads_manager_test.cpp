// Rewarded videos through the scene's manager: what each kind of request pays for each result, and the
// request bookkeeping that keeps one caller's reward from going to another or to a caller that is gone.
#include "services/ads/rewarded_ads_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../support/game_fixture.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "engine/services/advertisement.h"
#include "engine/services/scripted_ad_provider.h"

using namespace engine;

namespace {

// Plays rewarded videos through a scripted provider and counts what comes back. A request goes
// through the manager to the provider, the video's result returns to the manager, and a frame
// later the test compares coins and callback counters. Tests that need to choose the result hold
// the video open and close it themselves; the others let it end while frames run. The counters
// belong to the fixture, while the callbacks are tied to a separate caller object, so a test can
// destroy the caller and still read them.
class RewardedAdsTest : public GameFixture {
 protected:
  Ref<RewardedAdsManager> ads;
  Ref<GameObject> owner;
  // Not owned here: Advertisement takes the provider over in SetUp, and this pointer stays only to
  // steer it.
  ScriptedAdProvider* videos = nullptr;
  int rewards = 0;
  int misses = 0;
  int afters = 0;
  int coinEvents = 0;

  void SetUp() override {
    GameFixture::SetUp();
    auto provider = std::make_unique<ScriptedAdProvider>();
    // Taken before the move below, which leaves the unique_ptr empty.
    videos = provider.get();
    Advertisement::SetProvider(std::move(provider));
    ads = GameObject::Create("Ads")->AddComponent<RewardedAdsManager>();
    owner = GameObject::Create("Caller");
    EventBus::Instance()->AddListener(GameEventId::CoinsChanged,
                                      GameEventCallback::Of(EventOwner(), [this](GameEvent&) { ++coinEvents; }));
    Step();
  }

  // The owner is read when the callback is made, so a test that assigns a new owner ties only its
  // later requests to it.
  RewardedAdsManager::OwnedCallback Reward() { return {owner, [this] { ++rewards; }}; }
  RewardedAdsManager::OwnedCallback Miss() { return {owner, [this] { ++misses; }}; }
  RewardedAdsManager::OwnedCallback After() { return {owner, [this] { ++afters; }}; }
  int Coins() { return PlayerProgress::Instance()->Coins(); }
  // A video ready that stays open until Close.
  void HeldVideo() {
    videos->ready = true;
    // Without a scripted outcome the provider does not finish the video by itself.
    videos->outcome.reset();
  }
};

// One request and one result, with what they should lead to. The coins are the change in the
// balance, and the last three fields say how often each callback runs.
struct ResultCase {
  const char* name;
  int purpose;
  ShowResult result;
  int coins;
  int rewards;
  int misses;
  int afters;
};

class RewardedAdsResultTest : public RewardedAdsTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(RewardedAdsResultTest, OnlyAVideoWatchedToTheEndRewards) {
  const ResultCase& c = GetParam();
  HeldVideo();
  const int before = Coins();
  bool started = false;
  if (c.purpose == RewardedAdsManager::Coins) started = ads->ShowForCoins(After());
  else if (c.purpose == RewardedAdsManager::CallerCallback) started = ads->ShowForCallback(Reward(), Miss());
  else started = ads->ShowWithoutReward();
  ASSERT_TRUE(started);
  ASSERT_TRUE(videos->Close(c.result));
  // The result is acted on by the time a frame has run, so the checks wait for one.
  Step();
  EXPECT_EQ(Coins() - before, c.coins);
  EXPECT_EQ(rewards, c.rewards);
  EXPECT_EQ(misses, c.misses);
  EXPECT_EQ(afters, c.afters);
  EXPECT_FALSE(ads->ShowingVideo()) << "the request is given up with its result";
  // Compares both ways: the error must appear for a finished video without a reward, and must be
  // missing in the other cases.
  EXPECT_EQ(log().Contains("shown without a reward", LogLevel::Error), c.purpose == RewardedAdsManager::NoReward &&
                                                                           c.result == ShowResult::Finished);
}

// The callback after a coin video runs only when the coins are paid, so CoinsSkipped expects 0
// throughout. A skipped and a failed video both count as a miss for the caller. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedAdsResultTest,
    ::testing::Values(ResultCase{"CoinsWatched", RewardedAdsManager::Coins, ShowResult::Finished, 100, 0, 0, 1},
                      ResultCase{"CoinsSkipped", RewardedAdsManager::Coins, ShowResult::Skipped, 0, 0, 0, 0},
                      ResultCase{"CallbackWatched", RewardedAdsManager::CallerCallback, ShowResult::Finished, 0, 1, 0, 0},
                      ResultCase{"CallbackSkipped", RewardedAdsManager::CallerCallback, ShowResult::Skipped, 0, 0, 1, 0},
                      ResultCase{"CallbackFailed", RewardedAdsManager::CallerCallback, ShowResult::Failed, 0, 0, 1, 0},
                      ResultCase{"NoRewardWatched", RewardedAdsManager::NoReward, ShowResult::Finished, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

TEST_F(RewardedAdsTest, AVideoForCoinsPaysAHundredOnceAndSavesTheProgress) {
  // The outcome is left as scripted by default, so the video ends by itself within the half second
  // run below.
  videos->ready = true;
  const int before = Coins();
  ASSERT_TRUE(ads->ShowForCoins());
  EXPECT_EQ(Coins(), before) << "nothing before the result arrives";
  RunFor(0.5f);
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_EQ(coinEvents, 1);
  PlayerProgress::Load();
  EXPECT_EQ(Coins(), before + 100) << "read back from the progress file";
}

TEST_F(RewardedAdsTest, AVideoThatCannotStartTellsTheFallbackAndLeavesNoRequestBehind) {
  // The switch changes only the answer of CanShowAd. No video is ready, so the request itself
  // still fails and the miss callback runs inside the call.
  ads->alwaysAllowB = true;
  EXPECT_TRUE(ads->CanShowAd()) << "the switch answers yes without a video";
  EXPECT_FALSE(ads->ShowForCallback(Reward(), Miss()));
  EXPECT_EQ(misses, 1) << "at once";
  EXPECT_FALSE(ads->ShowingVideo());

  // A finished result nobody asked for pays nothing and runs nothing.
  const int before = Coins();
  ads->HandleShowResult(static_cast<int>(ShowResult::Finished));
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(log().Contains("no request waiting"));
}

TEST_F(RewardedAdsTest, ARequestDuringAnotherVideoCannotTakeItsReward) {
  HeldVideo();
  ASSERT_TRUE(ads->ShowForCallback(Reward(), Miss()));
  const int before = Coins();
  // The refused request must leave the waiting one untouched; if it replaced the purpose, the
  // result below would pay 100 coins instead of running the reward callback.
  EXPECT_FALSE(ads->ShowForCoins()) << "the module refuses while the continue's video shows";
  ASSERT_TRUE(videos->Close(ShowResult::Finished));
  Step();
  EXPECT_EQ(rewards, 1) << "the continue's video still pays the continue";
  EXPECT_EQ(Coins(), before) << "and never coins";
}

TEST_F(RewardedAdsTest, ACallbackWhoseOwnerIsGoneNeverRuns) {
  HeldVideo();
  ASSERT_TRUE(ads->ShowForCallback(Reward(), Miss()));
  Object::Destroy(Ref<Object>(owner));
  // Lets the destruction take effect before the result arrives.
  Step();
  ASSERT_TRUE(videos->Close(ShowResult::Finished));
  Step();
  EXPECT_EQ(rewards, 0);

  // A manager that is gone takes no result at all.
  owner = GameObject::Create("Caller2");
  // Accepted only because the first request was given up with its result, even though its callback
  // never ran.
  ASSERT_TRUE(ads->ShowForCallback(Reward(), Miss()));
  Object::Destroy(Ref<Object>(ads));
  Step();
  // Skipped would run the miss callback, and its owner is still alive, so a count of 0 comes from
  // the missing manager.
  ASSERT_TRUE(videos->Close(ShowResult::Skipped));
  Step();
  EXPECT_EQ(misses, 0);
  EXPECT_EQ(rewards, 0);
}

}  // namespace
