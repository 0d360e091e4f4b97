/*
 * Delayed and repeating calls are scheduled on a behaviour, frames are stepped, and the order,
 * number and timing of the calls are read from a shared list. The fixture creates one Caller and
 * runs a frame so that it has started, then clears the list. Methods are reached by the names
 * registered in Describe or by member pointer, and both forms address the same pending calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Caller : public MonoBehaviour {
  ENGINE_OBJECT(Caller, MonoBehaviour)
  bool inUpdateSchedule = false;
  int ticks = 0;
  // Tick counts up from 0, so -1 never matches and the repeat runs on.
  int cancelAfter = -1;
  void Update() override {
    if (inUpdateSchedule) {
      inUpdateSchedule = false;
      Invoke("Ping", 0);
      calls.push_back("after Invoke");
    }
  }
  void Ping() { calls.push_back("Ping@" + std::to_string(Time::frameCount())); }
  virtual void Hook() { calls.push_back("Caller.Hook"); }
  void Tick() {
    ++ticks;
    calls.push_back("Tick@" + std::to_string(Time::time()));
    if (ticks == cancelAfter) CancelInvoke("Tick");
  }
  void Fail() { throw ArgumentException("bad"); }
  // A name has to be registered here before Invoke can find it; an unregistered one such as Nope
  // is logged as an error and schedules nothing.
  static void Describe(TypeBuilder<Caller>& t) {
    t.Method("Ping", &Caller::Ping).Method("Hook", &Caller::Hook).Method("Tick", &Caller::Tick).Method("Fail", &Caller::Fail);
  }
};

class Overrider : public Caller {
  ENGINE_OBJECT(Overrider, Caller)
  void Hook() override { calls.push_back("Overrider.Hook"); }
};

class InvokeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    calls.clear();
    caller = GameObject::Create("c")->AddComponent<Caller>();
    Step();  // started
    calls.clear();
  }
  Ref<Caller> caller;
};

using Lines = std::vector<std::string>;

TEST_F(InvokeTest, ZeroDelayRunsInThisFramesCallPhaseNeverSynchronously) {
  caller->inUpdateSchedule = true;
  Step();
  const std::string frame = std::to_string(Time::frameCount());
  EXPECT_EQ(calls, (Lines{"after Invoke", "Ping@" + frame}));
}

TEST_F(InvokeTest, DueCallsRunInDueOrderWithTiesInSchedulingOrderAndEveryPendingCallOfANameRuns) {
  // Due order is Hook at 0.02, Ping at 0.02, Ping at 0.05. The tie goes to Hook because it was
  // scheduled first, and the earliest request comes last.
  caller->Invoke("Ping", 0.05f);
  caller->Invoke("Hook", 0.02f);
  caller->Invoke("Ping", 0.02f);
  RunFor(0.1f);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "Caller.Hook");
  EXPECT_EQ(calls[1].substr(0, 4), "Ping");
  EXPECT_EQ(calls[2].substr(0, 4), "Ping");
}

TEST_F(InvokeTest, NameResolvesOnTheRuntimeTypeSoOverridesWin) {
  auto o = GameObject::Create("o")->AddComponent<Overrider>();
  o->Invoke("Hook", 0);
  // A pointer to the base's virtual method still dispatches to the override, just as the name
  // does.
  o->Invoke(&Caller::Hook, 0);
  Step();
  EXPECT_EQ(calls, (Lines{"Overrider.Hook", "Overrider.Hook"}));
}

TEST_F(InvokeTest, UnknownNameIsLoggedAndSchedulesNothing) {
  caller->Invoke("Nope", 0);
  EXPECT_TRUE(log().Contains("Caller.Nope", LogLevel::Error));
  EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(InvokeTest, RepeatingCallDoesNotDriftAndMayCancelItself) {
  // The fourth Tick cancels its own repeat from inside the call. Twelve steps of 0.05 s make 0.6
  // s, long enough for a fifth call to show if the cancel had failed.
  caller->cancelAfter = 4;
  // 0.25 s frames against a 0.1 s rate: at most one call a frame, but due times stay on the 0.1 grid.
  caller->InvokeRepeating("Tick", 0.1f, 0.1f);
  for (int i = 0; i < 12; ++i) Step(0.05f);
  ASSERT_EQ(caller->ticks, 4);
  EXPECT_FALSE(caller->IsInvoking("Tick"));
  calls.clear();
  caller->cancelAfter = -1;
  caller->ticks = 0;
  const double start = Time::timeAsDouble();
  caller->InvokeRepeating("Tick", 0, 0.1f);
  for (int i = 0; i < 100; ++i) Step(0.01f);
  // 1 s of 0.01 s frames: due at start, start+0.1, ..., so 10 or 11 calls depending on float rounding.
  EXPECT_GE(caller->ticks, 10);
  EXPECT_LE(caller->ticks, 11);
  EXPECT_NEAR(Time::timeAsDouble() - start, 1.0, 1e-4);
}

TEST_F(InvokeTest, RepeatingCallRunsAtMostOnceAFrame) {
  caller->InvokeRepeating("Tick", 0, 0.01f);
  // About twenty due times pass within each 0.2 s frame, yet each frame makes one call, so two
  // frames give 2 ticks.
  Step(0.2f);
  Step(0.2f);
  EXPECT_EQ(caller->ticks, 2);
}

TEST_F(InvokeTest, ThrowingRepeatingCallIsLoggedAndStaysArmed) {
  ExpectException("ArgumentException: bad");
  caller->InvokeRepeating("Fail", 0, 0.1f);
  // The call falls due at 0, 0.1, 0.2 and 0.3 s, so four exceptions are logged and the repeat is
  // still pending after the last.
  RunFor(0.35f);
  EXPECT_EQ(log().Count(LogLevel::Exception), 4);
  EXPECT_TRUE(caller->IsInvoking("Fail"));
}

TEST_F(InvokeTest, CallsSurviveDeactivationAndDisablingButDieWithTheComponent) {
  caller->Invoke("Ping", 0.1f);
  caller->Invoke("Hook", 0.5f);
  caller->gameObject()->SetActive(false);
  caller->set_enabled(false);
  // Ping, due at 0.1 s, runs although its object is inactive and disabled; Hook, due at 0.5 s, is
  // still waiting when the component is destroyed.
  RunFor(0.2f);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].substr(0, 4), "Ping");
  Object::Destroy(caller);
  // Destroy is deferred, so the pending call can still be seen until the next frame has run.
  EXPECT_TRUE(caller->IsInvoking("Hook"));
  Step();
  RunFor(1.0f);
  EXPECT_EQ(calls.size(), 1u) << "the destroyed component's call never ran";
}

TEST_F(InvokeTest, CallsRunInScaledTime) {
  Time::set_timeScale(0.5f);
  Step();  // the scale shows from this frame on
  caller->Invoke("Ping", 1.0f);
  // At half speed 1.9 s of frames make 0.95 s of game time, just short of the delay of 1. The next
  // 0.2 s brings it to 1.05.
  RunFor(1.9f);
  EXPECT_TRUE(calls.empty());
  RunFor(0.2f);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(InvokeTest, CancelByNameLeavesOtherNamesAndCancellingNothingIsANoOp) {
  caller->CancelInvoke("Ping");
  caller->Invoke("Ping", 0.1f);
  caller->Invoke("Ping", 0.2f);
  caller->Invoke("Hook", 0.1f);
  // Both Pings were scheduled by name, and cancelling by member pointer removes the two together.
  caller->CancelInvoke(&Caller::Ping);
  EXPECT_FALSE(caller->IsInvoking("Ping"));
  EXPECT_TRUE(caller->IsInvoking("Hook"));
  RunFor(0.3f);
  EXPECT_EQ(calls, (Lines{"Caller.Hook"}));
  caller->Invoke("Ping", 0.1f);
  // Without an argument every pending call of the component is dropped, whatever its name.
  caller->CancelInvoke();
  EXPECT_FALSE(caller->IsInvoking());
}

}  // namespace
