/*
 * Checks how game objects and their components are looked up, parented, moved and tagged in a live
 * hierarchy. The tests build small trees through GameObject::Create and SetParent, then compare
 * what searches, transforms and watchers report after each change. Object creation order and the
 * order of SetParent calls matter, because several expectations depend on which match comes first.
 * Only the tag test advances a frame, since a plain Destroy takes effect there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

// Three empty types give the searches one base, one match by inheritance and one type that is
// unrelated to both.
class Base : public MonoBehaviour {
  ENGINE_OBJECT(Base, MonoBehaviour)
};
class Derived : public Base {
  ENGINE_OBJECT(Derived, Base)
};
class Other : public MonoBehaviour {
  ENGINE_OBJECT(Other, MonoBehaviour)
};

using HierarchyTest = EngineFixture;

TEST_F(HierarchyTest, FindsSeeActiveObjectsInCreationOrderAndMatchSubclasses) {
  // The subclass is created first, so a search for Base that compared exact types would return b
  // instead of a.
  auto a = GameObject::Create("a")->AddComponent<Derived>();
  auto b = GameObject::Create("b")->AddComponent<Base>();
  auto hidden = GameObject::Create("hidden");
  hidden->AddComponent<Base>();
  hidden->SetActive(false);

  EXPECT_TRUE(Object::FindObjectOfType<Base>() == a);
  auto all = Object::FindObjectsOfType<Base>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[1] == b);
  // Passing true adds the component on the inactive object, taking the count from 2 to 3.
  EXPECT_EQ(Object::FindObjectsOfType<Base>(true).size(), 3u);
  EXPECT_TRUE(Object::FindObjectOfType<Other>() == nullptr);
  EXPECT_TRUE(a->GetComponent<Base>() == a);
  // A failed As gives null, while a failed Cast throws, so callers choose between testing and
  // catching.
  EXPECT_TRUE(a.As<Other>() == nullptr);
  EXPECT_THROW(a.Cast<Other>(), InvalidCastException);
}

TEST_F(HierarchyTest, GetComponentInChildrenIsSelfFirstDepthFirstActiveOnly) {
  auto root = GameObject::Create("root");
  auto c1 = GameObject::Create("c1");
  auto c1a = GameObject::Create("c1a");
  auto c2 = GameObject::Create("c2");
  c1->transform()->SetParent(root->transform());
  c1a->transform()->SetParent(c1->transform());
  c2->transform()->SetParent(root->transform());
  auto deep = c1a->AddComponent<Base>();
  auto second = c2->AddComponent<Base>();
  // The match in c1a lies two levels down and the one in c2 only one. Finding deep first shows
  // that the whole c1 branch is searched before c2, where a level-by-level search would return
  // second.
  EXPECT_TRUE(root->GetComponentInChildren<Base>() == deep);
  c1->SetActive(false);
  // Switching off c1 also hides c1a from the search, although c1a itself was never deactivated.
  EXPECT_TRUE(root->GetComponentInChildren<Base>() == second);
  EXPECT_TRUE(root->GetComponentInChildren<Base>(true) == deep);
  EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 2u);
  EXPECT_TRUE(root->transform()->Find("c1/c1a") == c1a->transform());
  EXPECT_TRUE(root->transform()->Find("c1a") == nullptr) << "Find matches direct children only";
  // Siblings are numbered from 0 in the order they were attached: c1 is 0 and c2 is 1.
  EXPECT_EQ(c2->transform()->GetSiblingIndex(), 1);
  EXPECT_THROW(root->transform()->GetChild(5), ArgumentOutOfRangeException);
}

TEST_F(HierarchyTest, SetParentKeepsWorldPoseByDefault) {
  auto parent = GameObject::Create("p");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_eulerAngles({0, 90, 0});
  auto child = GameObject::Create("c");
  child->transform()->set_position({10, 0, 5});

  child->transform()->SetParent(parent->transform());
  EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 5));
  // The world offset from the parent is (0, 0, 5). Under the parent's 90 degree turn local +x
  // points to world -z, so the same place has local x = -5.
  EXPECT_NEAR(child->transform()->localPosition().x, -5.0f, 1e-4f);

  auto other = GameObject::Create("o");
  // With false the local values are kept instead of the world pose, so the object's place follows
  // from its new parent.
  other->transform()->SetParent(parent->transform(), false);
  other->transform()->set_localPosition({0, 0, 1});
  EXPECT_EQ(other->transform()->position(), Vector3(11, 0, 0)) << "a local +z under a 90 degree turn points to +x";

  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(child->transform()->parent() == nullptr);
  EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 5));
  EXPECT_EQ(parent->transform()->childCount(), 1);
}

// A watcher hears every change that can move its transform in the world, and nothing that cannot.
TEST_F(HierarchyTest, APlaceWatcherHearsEveryChangeThatCanMoveItsTransform) {
  auto root = GameObject::Create("root");
  auto middle = GameObject::Create("middle");
  auto leaf = GameObject::Create("leaf");
  auto side = GameObject::Create("side");
  middle->transform()->SetParent(root->transform(), false);
  leaf->transform()->SetParent(middle->transform(), false);
  side->transform()->SetParent(root->transform(), false);
  int told = 0;
  const Transform::WatchToken token = leaf->transform()->AddPlaceWatcher([&] { ++told; });

  // Each row is a change and the exact number of calls it must cause, so a duplicate call fails as
  // surely as a missing one. The rows run in order on the same tree: the last two only make sense
  // after leaf has moved from middle to side.
  struct Change {
    const char* what;
    std::function<void()> make;
    int told;
  };
  const std::vector<Change> changes = {
      {"its own move", [&] { leaf->transform()->set_position({1, 0, 0}); }, 1},
      {"its own local move", [&] { leaf->transform()->set_localPosition({2, 0, 0}); }, 1},
      {"its own turn", [&] { leaf->transform()->set_eulerAngles({0, 90, 0}); }, 0},
      {"its own scale", [&] { leaf->transform()->set_localScale({2, 2, 2}); }, 0},
      {"a grandparent's move", [&] { root->transform()->Translate({0, 0, 9}); }, 1},
      {"a parent's turn", [&] { middle->transform()->Rotate({0, 90, 0}); }, 1},
      {"a parent's scale", [&] { middle->transform()->set_localScale({3, 1, 1}); }, 1},
      {"a sibling branch's move", [&] { side->transform()->set_position({5, 0, 5}); }, 0},
      {"a new parent", [&] { leaf->transform()->SetParent(side->transform(), false); }, 1},
      {"the old parent's move", [&] { middle->transform()->set_position({7, 0, 0}); }, 0},
      {"the new parent's move", [&] { side->transform()->set_position({6, 0, 6}); }, 1},
  };
  for (const Change& c : changes) {
    told = 0;
    c.make();
    EXPECT_EQ(told, c.told) << c.what;
  }

  // Moving the branch away from the root takes its watcher along; removing the watcher silences it.
  side->transform()->SetParent(nullptr);
  // Detaching side may itself have been reported, so the count restarts before the root is moved.
  told = 0;
  root->transform()->set_position({0, 0, 0});
  EXPECT_EQ(told, 0) << "the root no longer holds the watched leaf";
  leaf->transform()->RemovePlaceWatcher(token);
  side->transform()->set_position({0, 0, 0});
  leaf->transform()->set_position({0, 0, 0});
  EXPECT_EQ(told, 0) << "a removed watcher";

  // A watched transform destroyed under its parent leaves nothing the parent would call.
  leaf->transform()->AddPlaceWatcher([&] { ++told; });
  // The second watcher's token is dropped, so only the destruction of leaf can end the watch. The
  // count is still 0 from the checks above.
  Object::DestroyImmediate(leaf);
  side->transform()->set_position({1, 0, 0});
  EXPECT_EQ(told, 0);
}

TEST_F(HierarchyTest, EulerAnglesReadInZeroTo360) {
  auto go = GameObject::Create("e");
  // The last case guards the upper edge: -0.00001 + 360 rounds to exactly 360 in a float, which
  // must read as 0 because the range excludes 360.
  struct Case {
    float set, read;
  } cases[] = {{-90, 270}, {360, 0}, {45, 45}, {359, 359}, {-0.00001f, 0}};
  for (const auto& c : cases) {
    go->transform()->set_eulerAngles({0, c.set, 0});
    EXPECT_NEAR(go->transform()->eulerAngles().y, c.read, 1e-3f) << "set " << c.set;
  }
}

TEST_F(HierarchyTest, TagsAndFindByNameSkipInactiveAndDestroyed) {
  auto p = GameObject::Create("Player");
  p->set_tag("Player");
  EXPECT_TRUE(GameObject::FindWithTag("Player") == p);
  EXPECT_TRUE(p->CompareTag("Player"));
  p->SetActive(false);
  EXPECT_TRUE(GameObject::Find("Player") == nullptr);
  // Reactivated before it is destroyed, so the final empty lookup is due to the destruction and
  // not to the inactive state.
  p->SetActive(true);
  Object::Destroy(p);
  Step();
  EXPECT_TRUE(GameObject::FindWithTag("Player") == nullptr);
}

}  // namespace
