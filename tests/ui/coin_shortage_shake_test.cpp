/*
 * Checks that a shake asked for while one is running plays its sound but leaves the movement
 * alone, by following the display's x from frame to frame until its tween ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/tween.h"
#include "hud_scene.h"
#include "ui/hud/coin_shortage_shake.h"

using namespace engine;

namespace {

class CoinShortageShakeTest : public HudScene {};

// Both shakes play the clip; only the first moves the display, and it ends where it began.
TEST_F(CoinShortageShakeTest, TwoShakesInQuickSuccessionBothSoundButOnlyTheFirstMoves) {
  auto display = GameObject::Create("CoinsValue");
  display->transform()->set_localPosition(Vector3(120, 480, 0));
  auto shake = Widget<CoinShortageShake>("Shake", [&](CoinShortageShake& s) { s.target = display; });
  Step();
  shake->Shake();
  const int first = shake->tweenId;
  Step();
  shake->Shake();
  EXPECT_EQ(shake->tweenId, first) << "the running shake is kept";
  EXPECT_EQ(OneShots("Audio/interface"), 2);
  float highest = display->transform()->localPosition().x;
  // Sampling each frame catches the peak, and leaving only when the tween is over means the
  // resting place is read next. From x = 120 one shake peaks at 125; one started from an offset
  // could go further.
  while (tween::IsTweening(display)) {
    Step();
    highest = std::max(highest, display->transform()->localPosition().x);
  }
  EXPECT_NEAR(highest, 125.0f, 1e-3f) << "five to the right at most: the shakes did not add up";
  EXPECT_FLOAT_EQ(display->transform()->localPosition().x, 120.0f);
  shake->Shake();
  EXPECT_TRUE(tween::IsTweening(display)) << "a shake after the last one ended moves again";
}

}  // namespace
