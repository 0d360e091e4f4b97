/*
 * Simulated keys, taps and swipes are queued through the fixture's input() and read back through
 * the static Input queries after each Step. Nothing queued is visible until a frame begins, so the
 * number of steps between a request and a check is part of what is tested.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

using InputTest = EngineFixture;

TEST_F(InputTest, KeysAreLatchedAtTheStartOfAFrame) {
  input().PressKey(KeyCode::UpArrow);
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow)) << "nothing shows before the next frame latches it";
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  // A press lasts one frame, so this second frame reports the release and the third reports
  // nothing.
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::UpArrow));
}

TEST_F(InputTest, HoldKeepsTheKeyDownForItsFrames) {
  input().HoldKey(KeyCode::LeftShift, 3);
  int held = 0;
  // Five frames are run for a hold of three, so a key that stuck would count past 3.
  for (int i = 0; i < 5; ++i) {
    Step();
    held += Input::GetKey(KeyCode::LeftShift) ? 1 : 0;
  }
  EXPECT_EQ(held, 3);
}

TEST_F(InputTest, TapAndSwipeDrivePointerButtonZero) {
  input().Tap({10, 20});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // The swipe goes down at its start point, then moves a quarter of the way per frame: x is 0, 25,
  // 50, 75, 100. The button is still down on arrival and comes up one frame later.
  input().Swipe({0, 0}, {100, 0}, 4);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Step();
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 25.0f);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
  EXPECT_TRUE(Input::GetMouseButton(0));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(5)) << "an unknown button is never down";
}

TEST(KeyCodeTest, NumbersAreTheEngines) {
  EXPECT_EQ(static_cast<int>(KeyCode::I), 105);
  EXPECT_EQ(static_cast<int>(KeyCode::UpArrow), 273);
  EXPECT_EQ(static_cast<int>(KeyCode::LeftArrow), 276);
  EXPECT_EQ(static_cast<int>(KeyCode::LeftShift), 304);
  EXPECT_EQ(static_cast<int>(KeyCode::Keypad9), 265);
}

}  // namespace
