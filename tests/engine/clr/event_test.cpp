/*
 * These tests drive Event<int> with bound methods, lambdas and plain objects as handlers, and
 * judge each raise by the lines it leaves in the shared list heard. Every handler writes its label
 * and the raised value there, so one comparison checks who ran, in what order and for which raise.
 * The fixture empties the list before each test, and a test that raises several times clears it in
 * between where it wants one raise alone.
 */
#include "engine/clr/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

class Listener : public MonoBehaviour {
  ENGINE_OBJECT(Listener, MonoBehaviour)
  std::string label;
  void On(int v) { heard.push_back(label + ":" + std::to_string(v)); }
};

struct Plain {
  std::string label;
  void On(int v) { heard.push_back(label + ":" + std::to_string(v)); }
};

class EventTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The list is a global that outlives the fixture, so lines from an earlier test would
    // otherwise spoil the next comparison.
    heard.clear();
  }
  Ref<Listener> Make(const std::string& label) {
    auto l = GameObject::Create(label)->AddComponent<Listener>();
    l->label = label;
    return l;
  }
};

using Lines = std::vector<std::string>;

TEST_F(EventTest, HandlersRunInOrderAddedAndRemoveTakesTheLastEqualEntry) {
  Event<int> e;
  auto a = Make("a");
  auto b = Make("b");
  e.Add(a.Get(), &Listener::On);
  e.Add(b.Get(), &Listener::On);
  e.Add(a.Get(), &Listener::On);
  e.Invoke(1);
  EXPECT_EQ(heard, (Lines{"a:1", "b:1", "a:1"}));
  heard.clear();
  e.Remove(a.Get(), &Listener::On);
  e.Invoke(2);
  EXPECT_EQ(heard, (Lines{"a:2", "b:2"})) << "the last a entry went, the first stays";
  e.Remove(Make("never").Get(), &Listener::On);  // removing an absent handler is a no-op
  EXPECT_EQ(e.Count(), 2);
}

TEST_F(EventTest, ARaiseWalksTheSnapshotTakenWhenItBegan) {
  Event<int> e;
  auto b = Make("b");
  Event<int>::Token added{};
  // This handler changes the event on each raise. Raise 1 removes b and adds a first late entry,
  // and raise 2 adds a second one, whose token overwrites the first in added.
  e.Add(EventOwner(), [&](int v) {
    heard.push_back("first:" + std::to_string(v));
    e.Remove(b.Get(), &Listener::On);
    added = e.Add(EventOwner(), [](int w) { heard.push_back("late:" + std::to_string(w)); });
  });
  e.Add(b.Get(), &Listener::On);
  e.Invoke(1);
  EXPECT_EQ(heard, (Lines{"first:1", "b:1"})) << "a handler removed during the raise still runs in it";
  heard.clear();
  e.Invoke(2);
  EXPECT_EQ(heard, (Lines{"first:2", "late:2"})) << "a handler added during a raise joins the next one only";
  heard.clear();
  // The token now names the entry added in raise 2, so the one from raise 1 is left to answer
  // raise 3.
  e.Remove(added);
  e.Invoke(3);
  EXPECT_EQ(heard, (Lines{"first:3", "late:3"})) << "Remove took the newest of the two equal-looking entries";
}

TEST_F(EventTest, HandlersOfDestroyedOwnersAreSkippedAndDropped) {
  Event<int> e;
  auto a = Make("a");
  auto b = Make("b");
  e.Add(a.Get(), &Listener::On);
  e.Add(b.Get(), &Listener::On);
  e.Add(EventOwner::Of(a), [](int) { heard.push_back("lambda owned by a"); });
  Object::Destroy(a->gameObject());
  // Destroy takes effect during the frame, so the step is needed before a counts as gone.
  Step();
  e.Invoke(3);
  EXPECT_EQ(heard, (Lines{"b:3"}));
  EXPECT_EQ(e.Count(), 1);
}

TEST_F(EventTest, PlainObjectHandlersAreHeldWeakly) {
  Event<int> e;
  auto p = MakePlain<Plain>();
  p->label = "p";
  e.Add(p, &Plain::On);
  e.Invoke(1);
  // p was the one strong reference here, so dropping it ends the object while its entry is still
  // in the event.
  p = Ptr<Plain>();
  e.Invoke(2);
  EXPECT_EQ(heard, (Lines{"p:1"}));
}

TEST_F(EventTest, AHandlersExceptionEndsTheWalkAndReachesTheRaiserWithoutBreakingTheEvent) {
  Event<int> e;
  auto b = Make("b");
  bool fail = true;
  e.Add(EventOwner(), [&](int) {
    if (fail) throw InvalidOperationException("listener failed");
  });
  e.Add(b.Get(), &Listener::On);
  EXPECT_THROW(e.Invoke(1), InvalidOperationException);
  EXPECT_TRUE(heard.empty());
  fail = false;
  e.Invoke(2);
  EXPECT_EQ(heard, (Lines{"b:2"}));
}

}  // namespace
