/*
 * Runs the coin and score counters against the real progress, session and event bus. A change of
 * coins or score raises an event, the counter that hears it starts a pop, and the label takes the
 * current value at the pop's peak. Counters begin to listen when they start, so the tests run a
 * frame after making one and before changing a value. The remaining tests cover which counter is
 * the shared instance, the point coins fly to, level mode and the end of a subscription.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud_scene.h"
#include "ui/hud/coin_counter.h"
#include "ui/hud/score_counter.h"

using namespace engine;

namespace {

class HudCounterTest : public HudScene {
 protected:
  // The label is wired before the counter wakes. registersInstance is a field of the coin counter,
  // so the compile-time test drops that line for other types, and `registers` has no effect on
  // them.
  template <class T>
  Ref<T> Counter(const std::string& name, bool registers = false) {
    auto label = GameObject::Create(name + "Label")->AddComponent<Text>();
    return Widget<T>(name, [&](T& counter) {
      counter.label = label;
      if constexpr (std::is_same_v<T, CoinCounter>) counter.registersInstance = registers;
    });
  }
  // Runs a pop through: the label must change exactly at the 1.2 peak and the counter settle back at 1.
  void ExpectPopShows(const Ref<HudCounter>& counter, const std::string& before, const std::string& after) {
    // Call this while the label still shows `before`, and with an `after` that differs from it;
    // with equal texts the wait for a change would time out.
    const Ref<GameObject> go = counter->gameObject();
    EXPECT_EQ(counter->label->text, before) << "the value waits for the peak";
    // Stops at the first frame with a new text, so the scale read next belongs to that same frame.
    // A timeout fails the test but returns just from WaitFor, and the checks below still run.
    WaitFor([&] { return counter->label->text != before; }, "the label to change");
    EXPECT_NEAR(ScaleOf(go), 1.2f, 1e-4f) << "the value is shown at the peak";
    EXPECT_EQ(counter->label->text, after);
    WaitFor([&] { return !tween::IsTweening(go); }, "the pop to end");
    EXPECT_FLOAT_EQ(ScaleOf(go), 1.0f);
  }
};

TEST_F(HudCounterTest, CountersPopAndShowTheBalanceAndTheSessionScoreAtThePeak) {
  Step();  // the session's statistics
  session->StartRun();
  // Adds the difference, so the balance is 500 whatever it was: with 120 stored, 380 are added.
  PlayerProgress::Instance()->AddCoins(500 - PlayerProgress::Instance()->Coins());
  auto coins = Counter<CoinCounter>("HudCoins", true);
  auto score = Counter<ScoreCounter>("Score");
  Step();
  WaitFor([&] { return !tween::IsTweening(coins->gameObject()); }, "the start pop");
  EXPECT_EQ(coins->label->text, "500") << "the first pop shows the balance";
  EXPECT_EQ(score->label->text, "0");
  EXPECT_EQ(CoinCounter::Instance(), coins);
  EXPECT_EQ(ScoreCounter::Instance(), score);

  // Both counters pop in the same frames, so once the coin pop has been followed to its end the
  // score has passed its own peak too, and its final text is enough.
  PlayerProgress::Instance()->AddCoins(25);
  session->AddScore(40);
  Step();
  ExpectPopShows(coins, "500", "525");
  EXPECT_EQ(score->label->text, "40");
  // The event's amount is not what is shown: the value is read at the peak.
  session->AddScore(5);
  // Two events before a frame runs must end in one change of text: 40 + 5 + 5 = 50. A label that
  // passed through 45 would fail the check below.
  session->AddScore(5);
  Step();
  ExpectPopShows(score, "40", "50");
}

// Several counters may exist; only the one that registers is where coins fly to.
TEST_F(HudCounterTest, OnlyTheRegisteringCoinCounterIsTheInstance) {
  auto hud = Counter<CoinCounter>("HudCoins", true);
  // Made second on purpose: if every counter registered, this one would have taken the place of
  // the first.
  auto menu = Counter<CoinCounter>("MenuCoins");
  Step();
  EXPECT_EQ(CoinCounter::Instance(), hud);
  PlayerProgress::Instance()->AddCoins(3);
  Step();
  EXPECT_TRUE(tween::IsTweening(menu->gameObject())) << "a menu counter still pops";
}

// Coins fly to the middle of the counter's rectangle, wherever its pivot is, and to where it first was.
TEST_F(HudCounterTest, TheTargetIsTheRectanglesCentreInTheWorldKeptFromTheFirstCall) {
  auto canvas = RectTransform::CreateGameObject("Canvas");
  canvas->transform()->set_localScale(Vector3(0.5f, 0.5f, 0.5f));
  auto go = RectTransform::CreateGameObject("HudCoins", canvas->transform());
  auto rect = go->transform().As<RectTransform>();
  // With the pivot in a corner the object's position and the rectangle's centre differ; with a
  // centred pivot the two could not be told apart.
  rect->set_pivot(Vector2(0, 0));
  rect->set_sizeDelta(Vector2(100, 40));
  go->transform()->set_position(Vector3(10, 20, 0));
  auto counter = go->AddComponent<CoinCounter>();
  // The centre lies (50, 20) from the corner pivot, (25, 10) at half scale, and so at (10 + 25, 20
  // + 10) = (35, 30). No frame has run, so the point does not depend on the counter having
  // started.
  EXPECT_EQ(counter->GetTargetWorldPoint(), Vector3(35, 30, 0)) << "half the size from the pivot, at half scale";
  // Worked out afresh, the point would now be (-275, 10).
  go->transform()->set_position(Vector3(-300, 0, 0));
  EXPECT_EQ(counter->GetTargetWorldPoint(), Vector3(35, 30, 0)) << "kept from the first call";
}

TEST_F(HudCounterTest, ACoinChangeBeforeTheCounterStartsIsNotHeard) {
  auto coins = Counter<CoinCounter>("HudCoins", true);
  // Switched off after waking but before its first frame, the counter has not started, and the
  // coins added below fall into that gap.
  coins->gameObject()->SetActive(false);
  Step();
  PlayerProgress::Instance()->AddCoins(7);
  const std::string balance = std::to_string(PlayerProgress::Instance()->Coins());
  EXPECT_EQ(coins->label->text, "");
  coins->gameObject()->SetActive(true);
  Step();
  WaitFor([&] { return !tween::IsTweening(coins->gameObject()); }, "the start pop");
  EXPECT_EQ(coins->label->text, balance) << "the start pop shows the balance";
  // The counter has started by now, so the same kind of change is heard and pops as usual.
  PlayerProgress::Instance()->AddCoins(1);
  Step();
  ExpectPopShows(coins, balance, std::to_string(PlayerProgress::Instance()->Coins()));
}

TEST_F(HudCounterTest, TheScoreCounterHidesInAChosenLevelAndTheCoinCounterNever) {
  for (const bool level : {false, true}) {
    // Set before the counters are made, so they find the mode in place when they start. Both are
    // destroyed at the end of each round, and the second mode is met by new ones.
    track->IsLevelMode = level;
    auto score = Counter<ScoreCounter>("Score");
    auto coins = Counter<CoinCounter>("Coins");
    Step();
    EXPECT_EQ(score->gameObject()->activeSelf(), !level) << (level ? "in a chosen level" : "in an endless run");
    EXPECT_TRUE(coins->gameObject()->activeSelf()) << (level ? "in a chosen level" : "in an endless run");
    Object::Destroy(score->gameObject());
    Object::Destroy(coins->gameObject());
    Step();
  }
}

// A destroyed counter leaves nothing on the bus: later events pop nothing and reach no dead object.
TEST_F(HudCounterTest, ACounterSubscriptionEndsWithTheCounter) {
  auto bus = EventBus::Instance();
  Step();  // the session's own listeners
  // Counted after the session's listeners have joined and before the counters exist, so the
  // difference is down to the counters alone.
  const int before = bus->ListenerCount(GameEventId::CoinsChanged);
  const int scoreBefore = bus->ListenerCount(GameEventId::ScoreAdded);
  auto coins = Counter<CoinCounter>("Coins");
  auto score = Counter<ScoreCounter>("Score");
  Step();
  // Shows that the subscription was made at all; without this, a counter that never subscribed
  // would pass the final checks.
  EXPECT_EQ(bus->ListenerCount(GameEventId::CoinsChanged), before + 1);
  Object::Destroy(coins->gameObject());
  Object::Destroy(score->gameObject());
  Step();
  PlayerProgress::Instance()->AddCoins(2);
  // Raised straight on the bus, with no score added, because what matters is who is still called.
  bus->Raise(GameEventId::ScoreAdded);
  Step();
  EXPECT_EQ(bus->ListenerCount(GameEventId::CoinsChanged), before);
  EXPECT_EQ(bus->ListenerCount(GameEventId::ScoreAdded), scoreBefore);
}

}  // namespace
