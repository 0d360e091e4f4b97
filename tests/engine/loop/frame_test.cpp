/*
 * A frame is run with a behaviour, a subsystem and a render hook all writing to one shared list,
 * which shows how script callbacks interleave with the engine's phases. The other tests check how
 * a frame's length becomes game time and when a quit request takes hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/application.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> order;

class Phases : public MonoBehaviour {
  ENGINE_OBJECT(Phases, MonoBehaviour)
  void Update() override {
    order.push_back("Update");
    // With zero delay the call is due in this same frame, and it lands after Tweens and before
    // LateUpdate.
    Invoke("Called", 0);
  }
  void LateUpdate() override { order.push_back("LateUpdate"); }
  void OnGUI() override { order.push_back("OnGUI"); }
  void Called() { order.push_back("named call"); }
  static void Describe(TypeBuilder<Phases>& t) { t.Method("Called", &Phases::Called); }
};

struct PhaseSpy : EngineSubsystem {
  void OnPhase(FramePhase p) override {
    // The phase's number is the index here, so the names must stay in the order of FramePhase.
    static const char* names[] = {"Physics", "InputEvents", "MainThreadQueue", "Tweens", "Render", "Gui", "EndOfFrame"};
    order.push_back(names[static_cast<int>(p)]);
  }
};

using FrameTest = EngineFixture;

TEST_F(FrameTest, PhasesRunInTheFixedOrder) {
  GameObject::Create("p")->AddComponent<Phases>();
  engine().Subsystem<PhaseSpy>();
  engine().renderHook = [] { order.push_back("render hook"); };
  Step();
  // The first frame's lines are dropped, so the comparison covers one whole frame with everything
  // already set up.
  order.clear();
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Physics", "InputEvents", "Update", "MainThreadQueue", "Tweens",
                                             "named call", "LateUpdate", "Render", "render hook", "OnGUI", "Gui",
                                             "EndOfFrame"}));
}

TEST_F(FrameTest, DeltaIsClampedThenScaledAndRealTimeIsNot) {
  Time::set_timeScale(0.25f);
  // A one-second frame is cut to 1/3 s and then scaled by 0.25, giving about 0.083 s of game time,
  // while both unscaled clocks report the full second.
  Step(1.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), (1.0f / 3.0f) * 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
  // A negative scale is logged as an error and leaves the scale at 0.
  Time::set_timeScale(-1.0f);
  EXPECT_TRUE(log().Contains("timeScale", LogLevel::Error));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FrameTest, QuitStopsAtTheEndOfTheFrame) {
  Application::Quit();
  EXPECT_FALSE(engine().stopped());
  Step();
  EXPECT_TRUE(engine().stopped());
  const int frames = Time::frameCount();
  // Once stopped, a further step does not advance the frame count.
  Step();
  EXPECT_EQ(Time::frameCount(), frames);
}

}  // namespace
