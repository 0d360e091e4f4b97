// The engine's indexes (finds by type, the behaviours the frame's passes walk, the start queue) must give
// exactly what a walk over every object would, in creation order, however the world changes under them.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class Base : public MonoBehaviour {
  ENGINE_OBJECT(Base, MonoBehaviour)
};
class Derived : public Base {
  ENGINE_OBJECT(Derived, Base)
};
class Leaf : public Derived {
  ENGINE_OBJECT(Leaf, Derived)
};
class Other : public MonoBehaviour {
  ENGINE_OBJECT(Other, MonoBehaviour)
};
// Runs the scenario's steps from inside the frame's Update pass.
class Driver : public MonoBehaviour {
  ENGINE_OBJECT(Driver, MonoBehaviour)
 public:
  std::function<void()> step;
  void Update() override {
    if (step) step();
  }
};

std::vector<std::string> heard;

class Voice : public MonoBehaviour {
  ENGINE_OBJECT(Voice, MonoBehaviour)
 public:
  std::function<void()> onUpdate;
  void Start() override { heard.push_back("start " + gameObject()->name()); }
  void Update() override {
    heard.push_back(gameObject()->name());
    if (onUpdate) onUpdate();
  }
};

class Drawer : public MonoBehaviour {
  ENGINE_OBJECT(Drawer, MonoBehaviour)
 public:
  void OnGUI() override {}
};
class LoudVoice : public Voice {
  ENGINE_OBJECT(LoudVoice, Voice)
 public:
  void LateUpdate() override {}
};

const TypeInfo* const kAskedTypes[] = {&Component::StaticType(), &Transform::StaticType(), &MonoBehaviour::StaticType(),
                                       &Base::StaticType(),      &Derived::StaticType(),   &Leaf::StaticType(),
                                       &Other::StaticType()};

// Deterministic churn over a small world: creating, adding, (de)activating, reparenting, destroying.
class World {
 public:
  explicit World(unsigned seed) : random_(seed) {}

  void Act() {
    std::vector<Ref<GameObject>> live;
    for (const auto& o : objects_)
      if (o != nullptr && !o->IsDestroyPending()) live.push_back(o);
    const int op = Pick(live.empty() ? 1 : 8);
    Ref<GameObject> target = live.empty() ? Ref<GameObject>() : live[static_cast<std::size_t>(Pick(static_cast<int>(live.size())))];
    switch (op) {
      case 0: {
        Ref<GameObject> go = GameObject::Create("o" + std::to_string(objects_.size()));
        Add(go);
        if (target != nullptr && Pick(2) == 0) go->transform()->SetParent(target->transform());
        objects_.push_back(go);
        break;
      }
      case 1: Add(target); break;
      case 2:
      case 3: target->SetActive(!target->activeSelf()); break;
      case 4: {
        Ref<GameObject> parent = live[static_cast<std::size_t>(Pick(static_cast<int>(live.size())))];
        if (!IsUnder(parent, target)) target->transform()->SetParent(Pick(3) == 0 ? Ref<Transform>() : parent->transform());
        break;
      }
      case 5: Object::Destroy(target); break;
      case 6: Object::DestroyImmediate(target); break;
      case 7:
        for (const auto& c : target->GetComponents<Component>())
          if (!c.As<Transform>() && Pick(2) == 0) Object::Destroy(c);
        break;
    }
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  void Add(const Ref<GameObject>& go) {
    switch (Pick(4)) {
      case 0: go->AddComponent<Base>(); break;
      case 1: go->AddComponent<Derived>(); break;
      case 2: go->AddComponent<Leaf>(); break;
      default: go->AddComponent<Other>(); break;
    }
  }
  static bool IsUnder(const Ref<GameObject>& node, const Ref<GameObject>& root) {
    for (Transform* t = node->TransformRaw(); t; t = t->ParentRaw())
      if (t->Owner() == root.Get()) return true;
    return false;
  }

  std::mt19937 random_;
  std::vector<Ref<GameObject>> objects_;
};

class EngineIndexTest : public EngineFixture {
 protected:
  void ExpectIndexMatchesScan(const std::string& when) {
    for (const TypeInfo* type : kAskedTypes)
      for (const bool includeInactive : {false, true})
        for (const bool firstOnly : {false, true})
          ASSERT_EQ(engine().FindComponents(*type, includeInactive, firstOnly),
                    engine().ScanComponents(*type, includeInactive, firstOnly))
              << when << ": " << type->name << (includeInactive ? " with" : " without") << " inactive"
              << (firstOnly ? ", first only" : "");
  }
};

TEST_F(EngineIndexTest, FindsAnswerAsAWalkOverEveryObjectDoesWhileTheWorldChanges) {
  // Half the types are asked before anything exists (indexes kept from the start), half only later
  // (indexes built from the world as it is then).
  for (int i = 0; i < 4; ++i) engine().FindComponents(*kAskedTypes[i], false, false);
  World world(19);
  for (int i = 0; i < 60; ++i) {
    world.Act();
    ExpectIndexMatchesScan("between frames, step " + std::to_string(i));
  }
  // A template's objects are never found; its subtree stays out when it is reparented under it.
  Ref<GameObject> prefab = GameObject::Create("prefab");
  prefab->AddComponent<Leaf>();
  Ref<GameObject> part = GameObject::Create("part");
  part->AddComponent<Base>();
  engine().MarkTemplate(*prefab.Get());
  part->transform()->SetParent(prefab->transform());
  ExpectIndexMatchesScan("after marking a template");

  int step = 0;
  auto driver = GameObject::Create("driver")->AddComponent<Driver>();
  driver->step = [&] {
    for (int i = 0; i < 20; ++i, ++step) {
      world.Act();
      ExpectIndexMatchesScan("inside Update, step " + std::to_string(step));
    }
  };
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    ExpectIndexMatchesScan("after frame " + std::to_string(frame));
  }
  EXPECT_EQ(step, 200) << "the driver ran in every frame";
}

// The frame's passes skip a behaviour whose type never overrides the message; an override anywhere on the
// way down from MonoBehaviour counts.
TEST_F(EngineIndexTest, TypesKnowWhichFrameMessagesTheyAnswer) {
  struct Case {
    const TypeInfo& type;
    bool update, lateUpdate, gui;
  };
  const Case cases[] = {{MonoBehaviour::StaticType(), false, false, false}, {Base::StaticType(), false, false, false},
                        {Leaf::StaticType(), false, false, false},          {Voice::StaticType(), true, false, false},
                        {LoudVoice::StaticType(), true, true, false},       {Drawer::StaticType(), false, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.type.hasUpdate, c.update) << c.type.name;
    EXPECT_EQ(c.type.hasLateUpdate, c.lateUpdate) << c.type.name;
    EXPECT_EQ(c.type.hasOnGUI, c.gui) << c.type.name;
  }
}

// The Update pass visits, in creation order, the behaviours that existed when it began and are active
// when it reaches them: ones woken ahead of it run, ones made during it wait for the next frame.
TEST_F(EngineIndexTest, TheUpdatePassSeesChangesAheadOfItAndNoneBehind) {
  heard.clear();
  auto first = GameObject::Create("first")->AddComponent<Voice>();
  auto self = GameObject::Create("self")->AddComponent<Voice>();
  auto woken = GameObject::Create("woken")->AddComponent<Voice>();
  auto hidden = GameObject::Create("hidden")->AddComponent<Voice>();
  auto killed = GameObject::Create("killed")->AddComponent<Voice>();
  auto last = GameObject::Create("last")->AddComponent<Voice>();
  Step();
  woken->gameObject()->SetActive(false);
  heard.clear();

  bool once = false;
  first->onUpdate = [&] {
    if (std::exchange(once, true)) return;
    woken->gameObject()->SetActive(true);
    hidden->gameObject()->SetActive(false);
    GameObject::Create("made")->AddComponent<Voice>();
  };
  // Switching itself off, then killing the one after it, must not derail the walk.
  self->onUpdate = [&] {
    self->gameObject()->SetActive(false);
    Object::DestroyImmediate(killed->gameObject());
  };
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "self", "woken", "last"}));
  heard.clear();
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"start made", "first", "woken", "last", "made"}))
      << "the made one starts at the next frame's Start pass, before any Update";
}

}  // namespace
