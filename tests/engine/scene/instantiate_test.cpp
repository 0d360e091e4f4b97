/*
 * Checks what Instantiate copies, how it rewires references and which messages the copy receives.
 * The fixture registers the Journal type and mounts the fixture content, then the tests copy
 * either loaded templates or objects built by MakeJournal. Building an object can itself log
 * messages, so tests that compare the journal of such originals drain it first.
 */
#include "engine/scene/instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_test_types.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

using namespace content_test;
using Lines = std::vector<std::string>;

class InstantiateTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterContentTestTypes();
    ContentLoader::Mount(FixtureContent());
  }
  // The label is set after AddComponent, so messages sent while the component is being added would
  // carry the default "journal".
  static Ref<Journal> MakeJournal(const std::string& label, Ref<GameObject> parent = nullptr) {
    Ref<GameObject> go = GameObject::Create(label);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    Ref<Journal> j = go->AddComponent<Journal>();
    j->label = label;
    return j;
  }
};

TEST_F(InstantiateTest, APrefabInstantiatedTwiceGivesIndependentCopiesReferencingThemselves) {
  Ref<GameObject> templ = Resources::Load<GameObject>("Props/crate");
  ASSERT_NE(templ, nullptr);
  Ref<GameObject> a = Instantiate(templ);
  // The parent gets both its messages before the child gets any. Loading the template has added
  // none, or they would show up here.
  EXPECT_EQ(TakeEvents(), (Lines{"crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable"}))
      << "Awake and OnEnable run inside the call";
  Ref<GameObject> b = Instantiate(templ);
  // Discards the second copy's messages so that the last check sees Start lines alone.
  TakeEvents();

  for (const Ref<GameObject>& copy : {a, b}) {
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_FALSE(copy->IsTemplate());
    Ref<Transform> lid = copy->transform()->Find("Lid");
    ASSERT_NE(lid, nullptr);
    // References inside the template must point at the copy's own lid. The loop covers both
    // copies, so a reference left on the template or on the sibling fails.
    EXPECT_EQ(copy->GetComponent<Journal>()->model, lid);
    EXPECT_EQ(lid->GetComponent<Journal>()->partner, copy->GetComponent<Journal>());
  }
  a->GetComponent<Journal>()->label = "changed";
  EXPECT_EQ(b->GetComponent<Journal>()->label, "crate");
  EXPECT_EQ(templ->GetComponent<Journal>()->label, "crate");
  EXPECT_EQ(GameObject::Find("Crate(Clone)"), a) << "a copy of a template is found like any live object";

  Step();
  // Start waits for the frame step, by which time the first copy has been relabelled, hence
  // "changed.Start". The order is copy by copy, parent before child.
  EXPECT_EQ(TakeEvents(), (Lines{"changed.Start", "lid.Start", "crate.Start", "lid.Start"}));
}

TEST_F(InstantiateTest, APrefabNestedInAPrefabIsRemappedThroughBothLevels) {
  Ref<GameObject> copy = Instantiate(Resources::Load<GameObject>("Props/stack"));
  Ref<Transform> lid = copy->transform()->Find("Top/Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(copy->GetComponent<Journal>()->partner, lid->GetComponent<Journal>()) << "\"top/lid\" inside the copy";
  EXPECT_EQ(copy->transform()->Find("Top")->GetComponent<Journal>()->model, lid);
  // position() is in world space, so the lid's value includes the pose of Top above it.
  EXPECT_EQ(lid->position(), Vector3(0, 3, 0));
}

TEST_F(InstantiateTest, CopiesRunTimeValuesOfTableFieldsOnlyAndKeepsOutsideReferences) {
  Ref<Journal> outside = MakeJournal("outside");
  Ref<Journal> original = MakeJournal("root");
  Ref<Journal> child = MakeJournal("child", original->gameObject());
  original->hits = 5;
  original->offset = {1, 2, 3};
  original->partner = outside;
  original->model = child->transform();
  // Set away from its default of 7 so that a copied value can be told apart from a freshly
  // constructed one.
  original->scratch = 99;
  original->gameObject()->set_tag("Crate");
  child->set_enabled(false);
  TakeEvents();

  Ref<Journal> copy = Instantiate(original);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->gameObject()->name(), "root(Clone)");
  EXPECT_EQ(copy->gameObject()->tag(), "Crate");
  EXPECT_EQ(copy->label, "root");
  EXPECT_EQ(copy->hits, 5);
  EXPECT_EQ(copy->offset, Vector3(1, 2, 3));
  EXPECT_EQ(copy->scratch, 7) << "a field outside the table keeps its construction default";
  EXPECT_EQ(copy->partner, outside) << "a reference out of the copied hierarchy is kept";
  Ref<Transform> childCopy = copy->transform()->Find("child");
  ASSERT_NE(childCopy, nullptr);
  EXPECT_EQ(copy->model, childCopy);
  EXPECT_FALSE(childCopy->GetComponent<Journal>()->enabled());
  EXPECT_EQ(TakeEvents(), (Lines{"root.Awake", "root.OnEnable", "child.Awake"}))
      << "a disabled copy wakes without OnEnable";
}

TEST_F(InstantiateTest, PoseAndParentForms) {
  Ref<GameObject> holder = GameObject::Create("holder");
  holder->transform()->set_position({10, 0, 0});
  Ref<Journal> original = MakeJournal("o");
  original->transform()->set_position({1, 2, 3});
  const Quaternion turn = Quaternion::Euler(0, 90, 0);

  Ref<GameObject> same = Instantiate(original->gameObject());
  EXPECT_EQ(same->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(same->transform()->parent(), nullptr);

  Ref<GameObject> placed = Instantiate(original->gameObject(), Vector3(4, 5, 6), turn);
  EXPECT_EQ(placed->transform()->position(), Vector3(4, 5, 6));
  EXPECT_EQ(placed->transform()->rotation(), turn);

  Ref<GameObject> local = Instantiate(original->gameObject(), holder->transform());
  EXPECT_EQ(local->transform()->parent(), holder->transform());
  // The holder sits at x = 10 and the original's local x is 1, so the copy lands at 10 + 1 = 11.
  EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 3)) << "the original's local pose, under the parent";

  // With true the world pose is kept instead, so x stays 1 although the holder is at 10.
  Ref<GameObject> world = Instantiate(original->gameObject(), holder->transform(), true);
  EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 3));

  Ref<Journal> under = Instantiate(original, Vector3(0, 0, 1), turn, holder->transform());
  EXPECT_EQ(under->transform()->position(), Vector3(0, 0, 1)) << "a world pose under the parent";
  // local, world and under hang below the holder; same and placed were made without a parent.
  EXPECT_EQ(holder->transform()->childCount(), 3);
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyThatDoesNotWake) {
  Ref<Journal> original = MakeJournal("sleeper");
  original->gameObject()->SetActive(false);
  TakeEvents();
  Ref<GameObject> copy = Instantiate(original->gameObject());
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(TakeEvents().empty());
  // Awake was put off rather than skipped: activating the copy delivers it, followed by OnEnable.
  copy->SetActive(true);
  EXPECT_EQ(TakeEvents(), (Lines{"sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(InstantiateTest, NoneOrADestroyedOriginalThrows) {
  EXPECT_THROW(Instantiate(Ref<GameObject>()), ArgumentException);
  Ref<Journal> gone = MakeJournal("gone");
  // The Ref itself was set from a real object, so the second throw covers a destroyed original as
  // opposed to an empty reference.
  Object::DestroyImmediate(gone->gameObject());
  EXPECT_THROW(Instantiate(gone), ArgumentException);
}

}  // namespace
}  // namespace engine
