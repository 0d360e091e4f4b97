// The prize draw of the authored menu scene as the terminal plays it: the price on the draw button, the
// box's line, space and enter as taps, escape refused while the draw runs, and the prize shown and saved.
#include "app/prize_draw_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/menu_driver.h"
#include "app/view_builder.h"
#include "authored_menu_host.h"
#include "core/progress/player_progress.h"
#include "services/lottery/reward_lottery.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/prize/prize_box.h"
#include "ui/prize/prize_draw_panel.h"

using namespace engine;

namespace {

// Each test begins on the prize draw screen with 500 coins already saved. Keys come from a script
// timed against the play clock, and the test stops between key times to look at the panel, the box
// and the last view. A moved key time therefore also moves the check that follows it.
class PrizeDrawKeysTest : public AuthoredMenuHost {
 protected:
  void SetUp() override {
    AuthoredMenuHost::SetUp();
    // Exactly the price of one draw, so a balance of 0 later proves that it was charged once and
    // in full.
    PlayerProgress::Instance()->coins = 500;
    PlayerProgress::Instance()->Save();
    EnterMenu();
    ScreenNavigator::Instance()->Show(ScreenId::PrizeDraw);
    RunFor(1.5f);
  }
  bool Shows(const std::string& line) const {
    const std::vector<std::string>& hud = frontEnd->lastView().hud;
    return std::find(hud.begin(), hud.end(), line) != hud.end();
  }
  std::vector<std::string> MenuLabels() const {
    std::vector<std::string> out;
    for (const app::MenuItem& item : frontEnd->lastView().menu) out.push_back(item.label);
    return out;
  }
  static int Screen() { return ScreenNavigator::Instance()->current; }
  // Looks for the object's name, because the button's label carries the price. A missing button
  // ends only this helper, and the test then stops at its check that a draw is running.
  static void PressDraw() {
    for (const auto& button : app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()))
      if (button->gameObject()->name() == "Draw") return app::MenuDriver::Click(button);
    FAIL() << "no draw button on screen " << Screen();
  }
};

TEST_F(PrizeDrawKeysTest, TheKeysTapTheBoxOpenAndTheScreenStaysUntilThePrizeShows) {
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::PrizeDraw));
  // These four must match the prizes table below.
  ASSERT_EQ(RewardLottery::Instance()->candidates.Count(), 4) << "the menu's lottery holds two variants and two costumes";
  std::string script = "1.0 escape down\n1.1 escape up\n";
  for (int tap = 0; tap < 10; ++tap) {
    // Tap 0 is space at 1.5, tap 1 enter at 1.7, and so on to tap 9 at 3.3. Each key is released
    // after 0.05, before the next goes down.
    const double at = 1.5 + 0.2 * tap;
    const char* key = tap % 2 == 0 ? "space" : "enter";
    script += std::to_string(at) + " " + key + " down\n" + std::to_string(at + 0.05) + " " + key + " up\n";
  }
  script += "6.0 escape down\n6.1 escape up\n";
  Drive(script);
  PlayUntil(0.1);
  EXPECT_TRUE(std::find(MenuLabels().begin(), MenuLabels().end(), "Draw 500 coins") != MenuLabels().end())
      << "the draw button says its price";
  EXPECT_TRUE(app::PrizeBoxLine().empty()) << "no box before a draw";

  PressDraw();
  PlayUntil(0.9);
  ASSERT_TRUE(PrizeDrawPanel::Instance()->drawing);
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 0);
  // Read from the box instead of fixed here, so the checks hold for whatever count the draw gives.
  const int taps = PrizeBox::Instance()->tapsLeft;
  EXPECT_TRUE(Shows("Box: " + std::to_string(taps) + " taps left")) << "taps " << taps;
  EXPECT_NE(frontEnd->lastView().help.find("tap the box"), std::string::npos);

  // Falls after the escape at 1.0 and before the first tap at 1.5.
  PlayUntil(1.4);
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::PrizeDraw)) << "escape does not leave a running draw";
  // Falls between the taps at 1.5 and 1.7, so exactly one tap has counted.
  PlayUntil(1.6);
  EXPECT_EQ(PrizeBox::Instance()->tapsLeft, taps - 1) << "space tapped the box";
  EXPECT_NE(std::find_if(frontEnd->lastView().hud.begin(), frontEnd->lastView().hud.end(),
                         [](const std::string& line) { return line.find("shaking") != std::string::npos; }),
            frontEnd->lastView().hud.end());

  PlayUntil(5.8);
  EXPECT_FALSE(PrizeDrawPanel::Instance()->drawing);
  EXPECT_TRUE(Shows("Box: open"));
  struct Prize {
    const char* id;
    const char* shown;  // what is said of the copy screen 7 shows, in the colour won
  };
  const Prize prizes[] = {{"brindle_variant1", "You won Brindle in colour 2"},
                          {"brindle_variant2", "You won Brindle in colour 3"},
                          {"tabby", "You won Tabby"},
                          {"shadow", "You won Shadow"}};
  std::vector<Prize> won;
  // The test does not choose the prize, so it finds the winner by what is now unlocked. This needs
  // progress that starts with none of the four.
  for (const Prize& prize : prizes)
    if (PlayerProgress::Instance()->IsItemUnlocked(prize.id)) won.push_back(prize);
  ASSERT_EQ(won.size(), 1u) << "exactly one prize was won";
  const std::string id = won[0].id;
  // A prefix test: brindle_variant2 expects the colour line, while tabby expects its bare id.
  EXPECT_TRUE(Shows(id.rfind("brindle", 0) == 0 ? "New colour for brindle" : id));
  EXPECT_EQ(frontEnd->lastView().notice, won[0].shown) << "the notice line says the copy shown";

  PlayUntil(6.8);
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main)) << "escape leaves once the prize shows";
  // SetUp saved 500 coins, so reading 0 after loading again shows that the spending reached the
  // save.
  PlayerProgress::Load();
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 0);
  EXPECT_TRUE(PlayerProgress::Instance()->IsItemUnlocked(id));
}

}  // namespace
