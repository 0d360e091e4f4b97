/*
 * Gives tests a few small component and asset types whose wake-up messages can be checked in
 * order. Journal methods append label-and-message lines to one process-wide list, which a test
 * drains and compares. RegisterContentTestTypes must run before content naming these types is
 * loaded, and it also empties the list for the test about to start.
 */
#pragma once
// Test-only component and asset types named by tests/fixtures/content, and a journal of their messages.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/engine_types.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/scene/scriptable_object.h"

namespace engine::content_test {

// A function-local static in an inline function is one object for the whole program, so the files
// that include this header share the list.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Swapping leaves the shared list empty, so a second call returns just what was added since the
// first.
inline std::vector<std::string> TakeEvents() {
  std::vector<std::string> out;
  out.swap(Events());
  return out;
}

class TestTuning : public ScriptableObject {
  ENGINE_OBJECT(TestTuning, ScriptableObject)
 public:
  float speed = 1.0f;
  List<int> steps;
  Ref<GameObject> prefab;
  int uses = 0;  // run-time state, not content
  static void Describe(TypeBuilder<TestTuning>& t) {
    t.Field("speed", &TestTuning::speed).Field("steps", &TestTuning::steps).Field("prefab", &TestTuning::prefab);
  }
};

class Journal : public MonoBehaviour {
  ENGINE_OBJECT(Journal, MonoBehaviour)
 public:
  std::string label = "journal";
  int hits = 0;
  Vector3 offset;
  Ref<Journal> partner;
  Ref<Transform> model;
  Ref<AudioClip> landClip;
  Ref<TestTuning> tuning;
  int scratch = 7;  // not in the table: a copy keeps this default

  // The label is read when the message arrives: a Journal renamed between Awake and Start logs
  // "crate.Awake" and then "changed.Start".
  void Awake() override { Events().push_back(label + ".Awake"); }
  void OnEnable() override { Events().push_back(label + ".OnEnable"); }
  void Start() override { Events().push_back(label + ".Start"); }

  static void Describe(TypeBuilder<Journal>& t) {
    t.Field("label", &Journal::label)
        .Field("hits", &Journal::hits)
        .Field("offset", &Journal::offset)
        .Field("partner", &Journal::partner)
        .Field("model", &Journal::model)
        .Field("landClip", &Journal::landClip)
        .Field("tuning", &Journal::tuning);
  }
};

class Counter : public MonoBehaviour {
  ENGINE_OBJECT(Counter, MonoBehaviour)
 public:
  int total = 0;
  void Add(int n) { total += n; }
  static void Describe(TypeBuilder<Counter>& t) { t.Field("total", &Counter::total).Method("Add", &Counter::Add); }
};

// Stands in for the UI button: a list of calls wired in content.
class TestButton : public MonoBehaviour {
  ENGINE_OBJECT(TestButton, MonoBehaviour)
 public:
  std::vector<PersistentCall> onClick;
  void Click() { InvokePersistentCalls(onClick); }
  static void Describe(TypeBuilder<TestButton>& t) { t.Field("onClick", &TestButton::onClick); }
};

// The list outlives a single test, so it is cleared here; otherwise lines from an earlier test
// would show up in the next comparison.
inline void RegisterContentTestTypes() {
  RegisterEngineTypes(TypeRegistry::Global());
  TypeRegistry::Global().Register<TestTuning>().Register<Journal>().Register<Counter>().Register<TestButton>();
  Events().clear();
}

inline std::string FixtureContent() { return BRINDLEFOX_SOURCE_DIR "/tests/fixtures/content"; }

}  // namespace engine::content_test
