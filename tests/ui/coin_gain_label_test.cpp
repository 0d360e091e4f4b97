/*
 * Checks the label that announces a coin gain. The fixture starts each test with its text hidden;
 * the tests call Show, let scene time run and read alpha as the clock of a three-second fade.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "hud_scene.h"
#include "ui/hud/coin_gain_label.h"

using namespace engine;

namespace {

class CoinGainLabelTest : public HudScene {
 protected:
  Ref<CoinGainLabel> label;
  Ref<Text> text;

  void SetUp() override {
    HudScene::SetUp();
    label = Widget<CoinGainLabel>("Gain", [&](CoinGainLabel& l) { text = l.gameObject()->AddComponent<Text>(); });
    Step();
  }
};

TEST_F(CoinGainLabelTest, AGainShowsInWhiteAndFadesOutOverThreeSeconds) {
  EXPECT_FALSE(text->enabled()) << "hidden until a gain";
  label->Show(50);
  EXPECT_EQ(text->text, "+50");
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(text->color, Color(1, 1, 1, 1));
  RunFor(1.5f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.02f) << "half way through the fade";
  EXPECT_TRUE(text->enabled());
  WaitFor([&] { return !text->enabled(); }, "the fade to end");
}

TEST_F(CoinGainLabelTest, AGainDuringAFadeRestartsItFromFullWhite) {
  label->Show(20);
  RunFor(2.5f);
  label->Show(50);
  EXPECT_EQ(text->text, "+50");
  EXPECT_EQ(text->color, Color(1, 1, 1, 1));
  RunFor(1.0f);
  EXPECT_TRUE(text->enabled()) << "the first fade's end does not hide the new gain";
  // One second into the restarted fade leaves 1 - 1/3 = 2/3. The first fade began 3.5 seconds ago,
  // so its own end has already passed here.
  EXPECT_NEAR(text->color.a, 2.0f / 3.0f, 0.02f);
  WaitFor([&] { return !text->enabled(); }, "the new fade to end");
}

}  // namespace
