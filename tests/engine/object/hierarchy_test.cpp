#include <gtest/gtest.h>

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
class Other : public MonoBehaviour {
  ENGINE_OBJECT(Other, MonoBehaviour)
};

using HierarchyTest = EngineFixture;

TEST_F(HierarchyTest, FindsSeeActiveObjectsInCreationOrderAndMatchSubclasses) {
  auto a = GameObject::Create("a")->AddComponent<Derived>();
  auto b = GameObject::Create("b")->AddComponent<Base>();
  auto hidden = GameObject::Create("hidden");
  hidden->AddComponent<Base>();
  hidden->SetActive(false);

  EXPECT_TRUE(Object::FindObjectOfType<Base>() == a);
  auto all = Object::FindObjectsOfType<Base>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[1] == b);
  EXPECT_EQ(Object::FindObjectsOfType<Base>(true).size(), 3u);
  EXPECT_TRUE(Object::FindObjectOfType<Other>() == nullptr);
  EXPECT_TRUE(a->GetComponent<Base>() == a);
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
  EXPECT_TRUE(root->GetComponentInChildren<Base>() == deep);
  c1->SetActive(false);
  EXPECT_TRUE(root->GetComponentInChildren<Base>() == second);
  EXPECT_TRUE(root->GetComponentInChildren<Base>(true) == deep);
  EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 2u);
  EXPECT_TRUE(root->transform()->Find("c1/c1a") == c1a->transform());
  EXPECT_TRUE(root->transform()->Find("c1a") == nullptr) << "Find matches direct children only";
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
  EXPECT_NEAR(child->transform()->localPosition().x, -5.0f, 1e-4f);

  auto other = GameObject::Create("o");
  other->transform()->SetParent(parent->transform(), false);
  other->transform()->set_localPosition({0, 0, 1});
  EXPECT_EQ(other->transform()->position(), Vector3(11, 0, 0)) << "a local +z under a 90 degree turn points to +x";

  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(child->transform()->parent() == nullptr);
  EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 5));
  EXPECT_EQ(parent->transform()->childCount(), 1);
}

TEST_F(HierarchyTest, EulerAnglesReadInZeroTo360) {
  auto go = GameObject::Create("e");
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
  p->SetActive(true);
  Object::Destroy(p);
  Step();
  EXPECT_TRUE(GameObject::FindWithTag("Player") == nullptr);
}

}  // namespace
