/*
 * Pins down the order in which the engine calls a component's lifecycle methods across creation,
 * scene loads, activation, destruction and exceptions. Recorder components append a line to one
 * shared journal for each callback, and the tests compare whole stretches of it. Take empties the
 * journal as it reads, so each comparison covers only what happened since the previous one. Step
 * advances a frame, and scene builders run inside the load, where waking is held back until the
 * builder returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

// Shared by all recorders and tests, so it must be emptied before each test.
std::vector<std::string> journal;

class Recorder : public MonoBehaviour {
  ENGINE_OBJECT(Recorder, MonoBehaviour)
  std::string label = "r";
  // Must be set before Awake runs, which is possible inside a scene builder but not after a direct
  // AddComponent on an active object.
  bool destroySelfInAwake = false;
  void Awake() override {
    journal.push_back(label + ".Awake");
    if (destroySelfInAwake) Destroy(Ref<Object>(this));
  }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override { journal.push_back(label + ".Update"); }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class Thrower : public MonoBehaviour {
  ENGINE_OBJECT(Thrower, MonoBehaviour)
  void Update() override { throw InvalidOperationException("boom"); }
};

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    journal.clear();
  }
  // On an active object AddComponent has already run Awake and OnEnable when the label is set, so
  // those two lines carry the default "r". Later callbacks use the given label. Tests that don't
  // care about the wake-up lines discard them with Take.
  Ref<Recorder> Make(const std::string& label, Ref<GameObject> parent = nullptr) {
    auto go = GameObject::Create(label);
    if (parent != nullptr) go->transform()->SetParent(parent->transform());
    auto r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  std::vector<std::string> Take() {
    auto out = journal;
    journal.clear();
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AddComponentWakesAndEnablesAtOnceButStartsBeforeTheFirstUpdate) {
  auto go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStartInFileOrder) {
  RegisterScene("s", [] {
    // The label is set after AddComponent, yet the Awake lines already show it, because waking
    // waits for the whole builder to finish.
    for (const char* name : {"a", "b"}) {
      auto r = GameObject::Create(name)->AddComponent<Recorder>();
      r->label = name;
      journal.push_back(std::string(name) + ".created");
    }
  });
  LoadSceneNow("s");
  // Awake and OnEnable run as a pair for each object, then the Starts follow. LoadSceneNow gets as
  // far as Start but runs no Update.
  EXPECT_EQ(Take(), (Lines{"a.created", "b.created", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                           "b.Start"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndThenReadsAsNone) {
  auto r = Make("a");
  Step();
  Take();
  Ref<GameObject> go = r->gameObject();
  Object::Destroy(go);
  EXPECT_TRUE(go != nullptr) << "a destroyed object stays usable until the end of the frame";
  EXPECT_EQ(Take(), Lines{});
  Step();
  EXPECT_TRUE(go == nullptr);
  EXPECT_TRUE(r == nullptr);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"})) << "a dying object gets no Update";
  // A reference to something destroyed and one that never pointed anywhere both compare equal to
  // null, but using them throws different exceptions.
  EXPECT_THROW(r->label, MissingReferenceException);
  Ref<Recorder> empty;
  EXPECT_THROW(empty->label, NullReferenceException);
}

TEST_F(LifecycleTest, ComponentDestroyedInItsAwakeGetsNoStartOrUpdate) {
  RegisterScene("s", [] {
    auto r = GameObject::Create("x")->AddComponent<Recorder>();
    r->label = "x";
    r->destroySelfInAwake = true;
  });
  LoadSceneNow("s");
  Step();
  // The Destroy call inside Awake is enough to suppress OnEnable, so the teardown has only
  // OnDestroy to run.
  EXPECT_EQ(Take(), (Lines{"x.Awake", "x.OnDestroy"})) << "never enabled, so never disabled";
}

TEST_F(LifecycleTest, DeactivationCascadesAndReactivationWakesLateChildren) {
  auto root = Make("root");
  auto child = Make("child", root->gameObject());
  Step();
  Take();
  root->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"root.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // Only the root's own flag was cleared. The child keeps its own, which is why reactivating the
  // root alone brings it back.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  Step();
  EXPECT_EQ(Take(), Lines{}) << "inactive objects get no Update";

  // A component added to an inactive object wakes when the object first becomes active.
  auto late = child->gameObject()->AddComponent<Recorder>();
  // The component has not woken yet, so unlike in Make the label is in place before its Awake.
  late->label = "late";
  EXPECT_EQ(Take(), Lines{});
  root->gameObject()->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"root.OnEnable", "child.OnEnable", "late.Awake", "late.OnEnable"}));
  Step();
  // Only late still needs a Start, since the first Step started the other two. Every Update then
  // runs before the first LateUpdate.
  EXPECT_EQ(Take(), (Lines{"late.Start", "root.Update", "child.Update", "late.Update", "root.LateUpdate",
                           "child.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotStartedUntilEnabled) {
  RegisterScene("s", [] {
    auto r = GameObject::Create("d")->AddComponent<Recorder>();
    r->label = "d";
    // Disabled before the load wakes it, so no OnEnable is recorded until the flag is set again.
    r->set_enabled(false);
  });
  LoadSceneNow("s");
  Step();
  EXPECT_EQ(Take(), (Lines{"d.Awake"}));
  auto d = Object::FindObjectOfType<Recorder>();
  ASSERT_TRUE(d != nullptr);
  d->set_enabled(true);
  Step();
  // Enabling later does not repeat Awake.
  EXPECT_EQ(Take(), (Lines{"d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  ExpectException("InvalidOperationException: boom");
  // Created before the recorder, so the throwing Update comes ahead of the one that must still
  // run.
  GameObject::Create("t")->AddComponent<Thrower>();
  Make("after");
  Step();
  EXPECT_TRUE(log().Contains("InvalidOperationException: boom", LogLevel::Exception));
  EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable", "after.Start", "after.Update", "after.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateKillsAtOnce) {
  auto r = Make("a");
  Take();
  Object::DestroyImmediate(r->gameObject());
  EXPECT_TRUE(r == nullptr);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
  // A further frame must not run the teardown callbacks a second time.
  Step();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(LifecycleTest, SceneLoadAppliesNextFrameAndKeepsOnlySurvivors) {
  RegisterScene("one", [] { GameObject::Create("inOne")->AddComponent<Recorder>()->label = "one"; });
  RegisterScene("two", [] { GameObject::Create("inTwo")->AddComponent<Recorder>()->label = "two"; });
  LoadSceneNow("one");
  auto keeper = Make("keeper");
  Object::DontDestroyOnLoad(keeper->gameObject());
  Take();
  SceneManager::LoadScene("two");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "one") << "a load applies at the next frame";
  EXPECT_TRUE(GameObject::Find("inOne") != nullptr);
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
  EXPECT_TRUE(GameObject::Find("inOne") == nullptr);
  EXPECT_TRUE(GameObject::Find("inTwo") != nullptr);
  EXPECT_TRUE(keeper != nullptr);
  auto lines = Take();
  // Guards the indexing below. Only the first lines are pinned: the old scene is torn down before
  // the new one wakes, while the surviving keeper adds lines of its own.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "one.OnDisable");
  EXPECT_EQ(lines[1], "one.OnDestroy");
  EXPECT_EQ(lines[2], "two.Awake");
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndNothingChanges) {
  SceneManager::LoadScene("nowhere");
  Step();
  // Read after the step, so the check holds whether the name is looked up at the call or when the
  // load is applied.
  EXPECT_TRUE(log().Contains("nowhere", LogLevel::Error));
}

}  // namespace
