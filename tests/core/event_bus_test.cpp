/*
 * Exercises the event bus: call order, deferred removal, nested raises, destroyed and throwing
 * listeners, parameter reading, and how the service getter finds, creates and replaces its
 * instance. Recorder components append "label:code" to the shared `heard` list, so comparing that
 * list checks both who was called and in what order. A test sets a recorder's `extra` to make it
 * act on the bus in the middle of a dispatch. SetUp empties `heard` and fetches the bus before
 * each test.
 */
#include "core/events/event_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/typed_events.h"
#include "engine/loop/engine.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

// Shared by the recorders and outlives a single test, so SetUp and the case loop have to clear it.
std::vector<std::string> heard;

class Recorder : public MonoBehaviour {
  ENGINE_OBJECT(Recorder, MonoBehaviour)
  std::string label;
  std::function<void(GameEvent&)> extra;
  // The line is recorded before `extra` runs, so a listener that throws is still listed, and one
  // that raises another event appears ahead of the calls it causes.
  void On(GameEvent& e) {
    heard.push_back(label + ":" + std::to_string(e.code()));
    if (extra) extra(e);
  }
  // Builds a new callback value on each call. The tests remove with a fresh value rather than the
  // one they added, so the bus must match callbacks by what they are bound to.
  GameEventCallback Callback() { return GameEventCallback::Bind(this, &Recorder::On); }
};

class EventBusTest : public EngineFixture {
 public:
  // Public because the case lambdas reach it through an EventBusTest reference, which protected
  // access from a derived test class would not allow.
  Ref<EventBus> bus;

 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    heard.clear();
    bus = EventBus::Instance();
  }
  Ref<Recorder> Make(const std::string& label) {
    auto r = GameObject::Create(label)->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
};

using Lines = std::vector<std::string>;
constexpr GameEventId kScore = GameEventId::ScoreAdded;  // 24
constexpr GameEventId kCoins = GameEventId::CoinsChanged;  // 25

TEST_F(EventBusTest, ListenerTableRules) {
  struct Case {
    const char* name;
    std::function<void(EventBusTest&, Ref<Recorder>, Ref<Recorder>)> act;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"registration order; indexes count from 0",
       [](EventBusTest& t, Ref<Recorder> a, Ref<Recorder> b) {
         EXPECT_EQ(t.bus->AddListener(kScore, a->Callback()), 0);
         EXPECT_EQ(t.bus->AddListener(kScore, b->Callback()), 1);
         t.bus->Raise(kScore);
       },
       {"a:24", "b:24"}},
      {"the same callback twice is called twice; one removal takes the first",
       [](EventBusTest& t, Ref<Recorder> a, Ref<Recorder> b) {
         t.bus->AddListener(kScore, a->Callback());
         t.bus->AddListener(kScore, b->Callback());
         t.bus->AddListener(kScore, a->Callback());
         t.bus->Raise(kScore);
         // The list is a, b, a. Taking out the first a leaves b, a, so the second raise gives
         // b:24, a:24; taking out the last would have given a:24, b:24.
         t.bus->RemoveListener(kScore, a->Callback());
         t.bus->Raise(kScore);
       },
       {"a:24", "b:24", "a:24", "b:24", "a:24"}},
      {"a removal waits for the next dispatch of any id",
       [](EventBusTest& t, Ref<Recorder> a, Ref<Recorder>) {
         t.bus->AddListener(kScore, a->Callback());
         t.bus->AddListener(kCoins, a->Callback());
         t.bus->RemoveListener(kScore, a->Callback());
         EXPECT_TRUE(t.bus->hasPendingRemovals());
         EXPECT_EQ(t.bus->ListenerCount(kScore), 1) << "still held until a dispatch begins";
         // Starting this dispatch applies the removal queued for kScore, although the id is a
         // different one. The kScore raise below then finds nobody to call.
         t.bus->Raise(kCoins);
         EXPECT_FALSE(t.bus->hasPendingRemovals());
         t.bus->Raise(kScore);
       },
       {"a:25"}},
      {"removing for an id never heard queues nothing; an absent callback removes nothing",
       [](EventBusTest& t, Ref<Recorder> a, Ref<Recorder> b) {
         t.bus->RemoveListener(kScore, a->Callback());
         EXPECT_FALSE(t.bus->hasPendingRemovals());
         t.bus->AddListener(kScore, a->Callback());
         // The id has a list now, so the removal is queued even though b is not in that list. The
         // dispatch finds no match and leaves a in place.
         t.bus->RemoveListener(kScore, b->Callback());
         EXPECT_TRUE(t.bus->hasPendingRemovals());
         t.bus->Raise(kScore);
       },
       {"a:24"}},
      {"an id with no listener calls nothing and makes no list",
       [](EventBusTest& t, Ref<Recorder>, Ref<Recorder>) {
         t.bus->Raise(kScore);
         EXPECT_FALSE(t.bus->HasList(kScore));
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    auto a = Make("a");
    auto b = Make("b");
    // Each case gets its own bus, separate from the one SetUp fetched, so listeners left by one
    // case are not called in the next.
    bus = GameObject::Create("bus")->AddComponent<EventBus>();
    c.act(*this, a, b);
    EXPECT_EQ(heard, c.expected);
    Object::DestroyImmediate(a->gameObject());
    Object::DestroyImmediate(b->gameObject());
    Object::DestroyImmediate(bus->gameObject());
  }
}

// The game's ids live in a table; any other number a raise may carry keeps a list of its own all the same.
TEST_F(EventBusTest, IdsBeyondTheGamesOwnKeepTheirOwnLists) {
  auto a = Make("a");
  auto b = Make("b");
  const auto big = static_cast<GameEventId>(1000);
  const auto negative = static_cast<GameEventId>(-3);
  bus->AddListener(big, a->Callback());
  bus->AddListener(negative, b->Callback());
  EXPECT_TRUE(bus->HasList(big));
  // 1000 % 64 is 40. If large ids were folded into 64 slots, id 40 would share a list with 1000;
  // here it has none, and the raise of 40 below adds nothing to `heard`.
  EXPECT_FALSE(bus->HasList(static_cast<GameEventId>(1000 % 64)));
  bus->Raise(1000);
  bus->Raise(-3);
  bus->Raise(1000 % 64);
  bus->RemoveListener(big, a->Callback());
  bus->Raise(1000);
  EXPECT_EQ(heard, (Lines{"a:1000", "b:-3"}));
  EXPECT_EQ(bus->ListenerCount(negative), 1);
}

TEST_F(EventBusTest, AListenerRemovedDuringADispatchStillHearsItAndNothingAfter) {
  auto a = Make("a");
  auto b = Make("b");
  // a is called first and queues the removal of b while the walk is under way. Removals take
  // effect when a dispatch begins, so b hears the first raise and misses the second.
  a->extra = [&](GameEvent&) { bus->RemoveListener(kScore, b->Callback()); };
  bus->AddListener(kScore, a->Callback());
  bus->AddListener(kScore, b->Callback());
  bus->Raise(kScore);
  bus->Raise(kScore);
  EXPECT_EQ(heard, (Lines{"a:24", "b:24", "a:24"}));
}

TEST_F(EventBusTest, ListenersMayAddRemoveAndRaiseDuringADispatch) {
  auto a = Make("a");
  auto b = Make("b");
  auto late = Make("late");
  int depth = 0;
  a->extra = [&](GameEvent& e) {
    // Lets a act only on its first kScore call. Without the depth count the second raise would add
    // `late` again and raise kCoins once more, putting an extra b:25 into the list.
    if (e.code() != static_cast<int>(kScore) || depth++ > 0) return;
    bus->AddListener(kScore, late->Callback());
    bus->RemoveListener(kScore, b->Callback());
    bus->Raise(kCoins);  // nested: applies the removal to the list the outer walk came from
  };
  bus->AddListener(kScore, a->Callback());
  bus->AddListener(kScore, b->Callback());
  bus->AddListener(kCoins, b->Callback());
  bus->Raise(kScore);
  // The outer walk behaves as if over the list as it stood when the raise began: b is still called
  // after its removal was applied, and `late`, added during the walk, has to wait for the next
  // raise.
  EXPECT_EQ(heard, (Lines{"a:24", "b:25", "b:24"})) << "the nested raise completes before the outer walk goes on";
  heard.clear();
  bus->Raise(kScore);
  EXPECT_EQ(heard, (Lines{"a:24", "late:24"}));
}

TEST_F(EventBusTest, AListenerWhoseOwnerWasDestroyedIsNotCalled) {
  auto a = Make("a");
  auto b = Make("b");
  bus->AddListener(kScore, a->Callback());
  bus->AddListener(kScore, b->Callback());
  // Destruction is deferred, so a frame has to pass before the owner counts as gone.
  Object::Destroy(a->gameObject());
  Step();
  bus->Raise(kScore);
  EXPECT_EQ(heard, (Lines{"b:24"}));
  // The entry of the destroyed owner no longer counts, although nobody called RemoveListener for
  // it.
  EXPECT_EQ(bus->ListenerCount(kScore), 1);
}

TEST_F(EventBusTest, AListenersErrorIsLoggedAndTheLaterListenersAndTheRaiserGoOn) {
  ExpectException("listener failed");
  auto a = Make("a");
  auto b = Make("b");
  bool fail = true;
  a->extra = [&](GameEvent&) {
    if (fail) throw InvalidOperationException("listener failed");
  };
  bus->AddListener(kScore, a->Callback());
  bus->AddListener(kScore, b->Callback());
  // The error has to be caught around each single call. Caught around the whole walk, it would
  // spare the raiser but b would miss the event.
  EXPECT_NO_THROW(bus->Raise(kScore));
  EXPECT_EQ(heard, (Lines{"a:24", "b:24"})) << "the listener after the failing one still hears the event";
  EXPECT_TRUE(log().Contains("InvalidOperationException: listener failed"));
  EXPECT_EQ(bus->ListenerCount(kScore), 2) << "a failing listener stays registered";
  fail = false;
  bus->Raise(kScore);
  EXPECT_EQ(heard, (Lines{"a:24", "b:24", "a:24", "b:24"}));
}

TEST_F(EventBusTest, RaiseKeepsTheCallersTableAndTypedEventsReadTheirParameters) {
  auto a = Make("a");
  Ptr<ParamTable> table = MakePlain<ParamTable>();
  table->Set(EventKeys::Amount, 5);
  Ptr<ParamTable> seen;
  a->extra = [&](GameEvent& e) { seen = e.params(); };
  bus->AddListener(kScore, a->Callback());
  bus->Raise(kScore, table);
  EXPECT_TRUE(seen == table) << "the event keeps the caller's table object itself";

  PlayerMovedEvent moved(CellCode::KindTwo, 1, 0, -1);
  EXPECT_EQ(moved.Position(), Vector3(1, 0, -1));
  EXPECT_EQ(moved.State(), CellCode::KindTwo);
  EXPECT_EQ(moved.GetParam<int>(EventKeys::State), 2) << "an enumeration reads as its integer";
  RunStartedEvent run("dev", 0, TierKind::Tier0);
  EXPECT_EQ(run.Name(), "dev");
  EXPECT_EQ(run.Kind(), TierKind::Tier0);
}

TEST_F(EventBusTest, ParameterReadingRules) {
  GameEvent e(24);
  EXPECT_FALSE(e.HasParam("x"));
  EXPECT_TRUE(e.params() != nullptr) << "HasParam leaves an empty table behind";
  // SetParam returns the event, so calls can be chained, and a repeated key overwrites: 2.5
  // replaces 1.5.
  e.SetParam("f", 1.5f).SetParam("f", 2.5f);
  EXPECT_FLOAT_EQ(e.GetParam<float>("f"), 2.5f);
  // Reading does not convert, so a stored float is no int. A missing key throws for a value type
  // such as int, which has no null to stand for absence, while the Ptr read below yields null.
  EXPECT_THROW(e.GetParam<int>("f"), InvalidCastException);
  EXPECT_THROW(e.GetParam<int>("missing"), NullReferenceException);
  EXPECT_TRUE(e.GetParam<Ptr<ParamTable>>("missing") == nullptr);
  // Text is a reference: a missing one reads as none, a stored number is still no text.
  EXPECT_EQ(e.GetParam<std::string>("missing"), "");
  EXPECT_EQ(RunStartedEvent().Name(), "");
  e.SetParam("t", "dev");
  EXPECT_EQ(e.GetParam<std::string>("t"), "dev");
  EXPECT_THROW(e.GetParam<std::string>("f"), InvalidCastException);
}

TEST_F(EventBusTest, GetterCreatesOneSurvivingObjectAndReplacesADestroyedOne) {
  ASSERT_TRUE(bus != nullptr);
  EXPECT_EQ(bus->gameObject()->name(), std::string(kServiceObjectPrefix) + "EventBus");
  EXPECT_TRUE(EventBus::Instance() == bus);
  RegisterScene("next", [] {});
  LoadSceneNow("next");
  EXPECT_TRUE(EventBus::Instance() == bus) << "the created bus survives a scene load";
  Object::Destroy(bus->gameObject());
  Step();
  // The getter must not hand back the destroyed bus, so it creates another one.
  auto replaced = EventBus::Instance();
  EXPECT_TRUE(replaced != nullptr);
  EXPECT_FALSE(replaced == bus);
}

// Calls its own getter while that getter is still creating it: adding the component runs Awake,
// which enters Instance a second time.
class GreedyService : public MonoBehaviour {
  ENGINE_OBJECT(GreedyService, MonoBehaviour)
  static Ref<GreedyService> Instance() { return ServiceSingleton<GreedyService>::Instance(); }
  Ref<GreedyService> seenInAwake;
  void Awake() override { seenInAwake = Instance(); }
};

TEST_F(EventBusTest, AComponentAskingItsOwnGetterInAwakeDoesNotDeadlock) {
  auto s = GreedyService::Instance();
  ASSERT_TRUE(s != nullptr);
  EXPECT_TRUE(s->seenInAwake == s);
  // A count of one shows that the inner call found the component being woken instead of creating a
  // second.
  EXPECT_EQ(Object::FindObjectsOfType<GreedyService>().size(), 1u);
}

TEST_F(EventBusTest, TwoAuthoredInstancesLogAnErrorAndTheFirstWins) {
  // The bus from SetUp survives scene loads, so it has to go first; otherwise the getter could
  // return it instead of one of the two in the scene.
  Object::DestroyImmediate(bus->gameObject());
  RegisterScene("two", [] {
    GameObject::Create("first")->AddComponent<EventBus>();
    GameObject::Create("second")->AddComponent<EventBus>();
  });
  LoadSceneNow("two");
  auto got = EventBus::Instance();
  EXPECT_EQ(got->gameObject()->name(), "first");
  EXPECT_TRUE(log().Contains("more than one EventBus", LogLevel::Error));
}

TEST_F(EventBusTest, ClassWideEventsAreClearedWhenABusWakesAndOnSceneLoad) {
  int resets = 0;
  EventBus::AddClassWideReset("test", [&] { ++resets; });
  GameObject::Create("bus2")->AddComponent<EventBus>();
  EXPECT_EQ(resets, 1);
  RegisterScene("next", [] {});
  LoadSceneNow("next");
  EXPECT_EQ(resets, 2);
  // The earlier handler captures the local `resets` by reference but is registered for the whole
  // class. An empty one under the same name takes its place, so nothing touches that variable
  // after the test ends.
  EventBus::AddClassWideReset("test", [] {});
}

}  // namespace
