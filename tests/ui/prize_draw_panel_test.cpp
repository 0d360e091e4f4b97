// Screen 7's prize draw: a paid draw from payment to the revealed prize, the draws that cost nothing, the
// costume a prize belongs to, and a coin prize credited once with its coins clinking in afterwards.
#include "ui/prize/prize_draw_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants/game_constants.h"
#include "core/progress/player_progress.h"
#include "engine/audio/audio_log.h"
#include "engine/math/random.h"
#include "prize_scene.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"

using namespace engine;

namespace {

class PrizeDrawPanelTest : public PrizeScene {
 protected:
  // The price is a static that outlives the test, and one test sets it as low as -1, so it goes
  // back to 500 here before the scene is torn down.
  void TearDown() override {
    GameConstants::prizeDrawPrice = 500;
    PrizeScene::TearDown();
  }
  // Taps through the panel until the count runs out, with a cap of ten so that taps which are not
  // taken cannot loop for ever. The last tap starts the opening, and the wait lasts until the
  // panel ends the draw.
  void TapUntilOpen() {
    for (int i = 0; i < 10 && box->tapsLeft > 0; ++i) panel->TapBox();
    WaitFor([&] { return !panel->drawing; }, "the box to open");
  }
};

TEST_F(PrizeDrawPanelTest, APaidDrawSpendsThePriceOnceAndUnlocksAndSavesThePrize) {
  auto tracker = Widget<AnalyticsTracker>("Tracker");
  MakeLottery({"brindle_variant2"});
  // Exactly the price, so one payment leaves 0, the balance both reports below must carry.
  SetCoins(500);
  OpenPrizeScreen();
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::PrizeDraw));

  // The scripted number becomes the tap count of this draw.
  Random::ScriptForTests({4});
  panel->Draw();
  EXPECT_TRUE(panel->drawing);
  EXPECT_EQ(box->tapsLeft, 4);
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 0);
  EXPECT_EQ(OneShots("Audio/draw"), 1);
  panel->Draw();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 0) << "a second press during the draw pays nothing more";
  RunFor(0.3f);
  EXPECT_EQ(ScaleOf(drawButton), 0.0f);
  EXPECT_EQ(ScaleOf(closeButton), 0.0f);
  panel->Close();
  RunFor(kSlide + 0.05f);
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::PrizeDraw)) << "the screen cannot be left during a draw";

  TapUntilOpen();
  // The scene's picker has no slots, so its reveal names the costume it looked for.
  EXPECT_TRUE(log().Contains("the costume brindle; only its text"));
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  EXPECT_FALSE(coinPrize->gameObject()->activeSelf());
  RunFor(0.3f);
  EXPECT_EQ(ScaleOf(closeButton), 1.0f) << "the way out is back once the prize shows";
  EXPECT_EQ(ScaleOf(drawButton), 0.0f) << "the draw button waits for the screen to show again";
  EXPECT_EQ(SavedCoins(), 0) << "paid once";
  // SavedCoins has just loaded the progress again, so this asks the stored copy and not the one
  // the draw changed.
  EXPECT_TRUE(PlayerProgress::Instance()->IsItemUnlocked("brindle_variant2")) << "saved with the progress";

  std::vector<AnalyticsHit> events;
  for (const AnalyticsHit& hit : tracker->hits)
    if (hit.kind == "event") events.push_back(hit);
  ASSERT_EQ(events.size(), 1u) << "one coin purchase, beside the screen views";
  EXPECT_EQ(events[0].category, "CoinsSpent");
  EXPECT_EQ(events[0].action, "PrizeDraw");
  EXPECT_EQ(events[0].label, "");
  EXPECT_EQ(events[0].value, 0) << "the balance after paying";
  int draws = 0;
  for (const CustomEventRecord& sent : Analytics::Sent())
    if (sent.name == "PrizeDraw") {
      ++draws;
      EXPECT_EQ(sent.values.At("coinBalance").Unbox<int>(), 0);
    }
  EXPECT_EQ(draws, 1);

  panel->Close();
  RunFor(kSlide + 0.05f);
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));
  ScreenNavigator::Instance()->Show(ScreenId::PrizeDraw);
  RunFor(kSlide + 0.05f);
  EXPECT_EQ(ScaleOf(drawButton), 1.0f) << "shown again, the screen offers the next draw";
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  EXPECT_EQ(ScaleOf(box->gameObject()), 0.0f);
}

// Each leaves the coins, the buttons and the way out as they were, and the box ignores taps.
TEST_F(PrizeDrawPanelTest, ADrawThatCannotBePaidOrCannotPayOutCostsNothing) {
  struct Case {
    const char* what;
    int coins;
    int price;
    std::vector<std::string> items;
    bool shakes;
  };
  // 499 against 500 fails on the balance. An empty lottery refuses even though 500 would cover the
  // price, and without the shake, since coins are not what is missing. A price of -1 is covered by
  // the 500 coins, so that refusal has to come from the payment itself.
  const std::vector<Case> cases = {
      {"one coin short", 499, 500, {"night_owl"}, true},
      {"no prize to give", 500, 500, {}, false},
      {"a payment the progress refuses", 500, -1, {"night_owl"}, true},
  };
  for (const Case& c : cases) {
    MakeLottery(c.items);
    GameConstants::prizeDrawPrice = c.price;
    SetCoins(c.coins);
    OpenPrizeScreen();
    // The audio log keeps running through the cases, so the shake is counted as a difference.
    const int shakesBefore = OneShots("Audio/interface");
    panel->Draw();
    panel->TapBox();
    EXPECT_FALSE(panel->drawing) << c.what;
    EXPECT_EQ(SavedCoins(), c.coins) << c.what;
    EXPECT_EQ(OneShots("Audio/interface") - shakesBefore, c.shakes ? 1 : 0) << c.what << ": the coin shortage shake";
    EXPECT_EQ(OneShots("Audio/draw"), 0) << c.what;
    // Ten is the count of a box that has not begun; a counted tap would have made it 9.
    EXPECT_EQ(box->tapsLeft, 10) << c.what << ": the box was never started";
    RunFor(0.3f);
    EXPECT_EQ(ScaleOf(drawButton), 1.0f) << c.what;
    panel->Close();
    RunFor(kSlide + 0.05f);
    EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main)) << c.what << ": the screen can still be left";
    // Each case builds its own lottery, so the old one is removed and a frame is run before the
    // next is made.
    Object::Destroy(lottery->gameObject());
    Step();
  }
}

TEST_F(PrizeDrawPanelTest, APrizeItemRevealsTheCostumeBeforeItsVariantMarkerAndUnlocksTheWholeId) {
  struct Case {
    std::string id;
    std::string costume;
    std::string title;
  };
  // night_owl holds an underscore of its own, so the costume must end at the variant marker and
  // not at the first underscore. The bare night_owl has to come after its variant: progress is
  // kept between the cases, and unlocking it earlier would fail the check that a variant leaves
  // its costume locked.
  const std::vector<Case> cases = {
      {"brindle_variant2", "brindle", "New colour for brindle"},
      {"night_owl_variant1", "night_owl", "New colour for night_owl"},
      {"night_owl", "night_owl", "night_owl"},
  };
  for (const Case& c : cases) {
    auto item = MakePlain<ItemState>();
    item->id = c.id;
    // Without this the last case could pass on the line logged by the one before it, as both look
    // for night_owl.
    log().Clear();
    panel->Reveal(MakePlain<Reward>(item));
    EXPECT_TRUE(log().Contains("the costume " + c.costume + "; only its text")) << c.id;
    EXPECT_EQ(picker->titleText->text, c.title) << c.id;
    EXPECT_TRUE(PlayerProgress::Instance()->IsItemUnlocked(c.id)) << c.id;
    if (c.costume != c.id) {
      EXPECT_FALSE(PlayerProgress::Instance()->IsItemUnlocked(c.costume)) << c.id;
    }
  }
}

TEST_F(PrizeDrawPanelTest, ACoinPrizeIsCreditedOnceAtTheRevealAndItsCoinsOnlyClinkIn) {
  SetCoins(100);
  panel->Reveal(MakePlain<Reward>(5));
  EXPECT_EQ(SavedCoins(), 105) << "credited and saved at the reveal";
  EXPECT_TRUE(coinPrize->gameObject()->activeSelf());
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  EXPECT_EQ(coinPrize->amountText->text, "5");
  RunFor(0.28f);
  EXPECT_EQ(OneShots("Audio/coin"), 0) << "the first coin arrives at 0.3 s";
  // 0.28 + 1.3 = 1.58 s, just past the fifth coin at 5 * 0.3 = 1.5 s.
  RunFor(1.3f);
  EXPECT_EQ(OneShots("Audio/coin"), 5) << "one coin every 0.3 s, each far enough apart to sound";
  EXPECT_EQ(SavedCoins(), 105) << "the coins arriving pay nothing more";

  panel->Reveal(MakePlain<Reward>(30));
  RunFor(1.6f);
  EXPECT_EQ(SavedCoins(), 135);
  const std::vector<AudioEvent> sounds = AudioLog::Current().Of(AudioEvent::Kind::PlayOneShot, "Audio/coin");
  // The log still holds the five sounds of the first prize, so index 5 is the first coin of the
  // second prize and index 6 closes the first gap within it. More than six entries are needed for
  // the loop to compare anything.
  ASSERT_GT(sounds.size(), 6u);
  EXPECT_LT(sounds.size(), 5u + 30u) << "coins closer than 0.1 s to the last sound arrive silently";
  for (std::size_t i = 6; i < sounds.size(); ++i)
    EXPECT_GT(sounds[i].realtime - sounds[i - 1].realtime, 0.1 - 1e-6) << "coin sound " << i;
}

}  // namespace
