/*
 * Checks which colliders a ray reports, and the distance, point and normal of each hit, using
 * boxes and spheres placed along the z axis. A single raycast picks the nearest eligible hit,
 * while the listing variant keeps creation order. Names identify the winners, so each test creates
 * its objects in an order that a wrong rule would reveal.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class RaycastTest : public EngineFixture {
 protected:
  // The size spans the full width around the position, so a unit box at z = 10 has its front face
  // at 9.5.
  Ref<BoxCollider> Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one()) {
    auto go = GameObject::Create(name);
    go->transform()->set_position(position);
    auto box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
};

TEST_F(RaycastTest, TheNearestHitWinsWhateverTheCreationOrder) {
  Box("far", {0, 0, 20});
  // With size 2 the front face is at 10 - 1 = 9, the distance expected below.
  Box("near", {0, 0, 10}, {2, 2, 2});
  Box("aside", {5, 0, 5});
  RaycastHit hit;
  // The direction has length 2. Left unscaled it would give a ray parameter of 4.5 instead of the
  // distance 9.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 2}), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "near");
  EXPECT_TRUE(hit.transform == hit.collider->transform());
  EXPECT_FLOAT_EQ(hit.distance, 9.0f) << "the ray's direction is normalised";
  EXPECT_EQ(hit.point, Vector3(0, 0, 9));
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));

  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 8.5f)) << "beyond maxDistance";
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit)) << "behind the origin";
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, Vector3::zero()), hit)) << "no direction";
}

TEST_F(RaycastTest, SwitchedOffInactiveIgnoredAndEnclosingCollidersAreSkipped) {
  // The first three boxes stand in front of the ball, so if any one of them were not skipped it
  // would win.
  auto off = Box("off", {0, 0, 3});
  off->set_enabled(false);
  Box("inactive", {0, 0, 4})->gameObject()->SetActive(false);
  Box("ignored", {0, 0, 5})->gameObject()->layer = 2;
  // This box spans -2 to 2 and contains the origin; a ray starting inside a collider does not hit
  // it.
  Box("around the origin", {0, 0, 0}, {4, 4, 4});
  auto sphere = GameObject::Create("ball");
  sphere->transform()->set_position({0, 0, 8});
  sphere->AddComponent<SphereCollider>()->radius = 1.0f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "ball");
  // The ball at z = 8 with radius 1 is first met at 7.
  EXPECT_FLOAT_EQ(hit.distance, 7.0f);
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));

  // The mask 1 << 2 selects layer 2 alone, which the default mask leaves out.
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, Physics::kInfinity, 1 << 2));
  EXPECT_EQ(hit.collider->gameObject()->name(), "ignored") << "asked for by its layer";
}

TEST_F(RaycastTest, RaycastAllListsEveryHitInCreationOrder) {
  // The farther box is created first, so sorting by distance would swap the two results.
  Box("second", {0, 0, 10});
  Box("first", {0, 0, 5});
  Box("miss", {3, 0, 5});
  Array<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_EQ(hits.Length(), 2);
  EXPECT_EQ(hits[0].collider->gameObject()->name(), "second");
  EXPECT_FLOAT_EQ(hits[0].distance, 9.5f);
  EXPECT_EQ(hits[1].collider->gameObject()->name(), "first");
  EXPECT_FLOAT_EQ(hits[1].distance, 4.5f);
}

}  // namespace
