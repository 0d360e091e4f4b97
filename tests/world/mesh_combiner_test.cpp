/*
 * Gives a parent at x 10 its own mesh and a child mesh, runs one frame, and checks the merged
 * vertices, the visibility of both objects and the logged count.
 */
#include "world/props/mesh_combiner.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_filter.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class MeshCombinerTest : public EngineFixture {};

TEST_F(MeshCombinerTest, MergesEveryFilterInWorldSpaceOntoItsOwnAndHidesTheParts) {
  auto root = GameObject::Create("Fence");
  root->transform()->set_position({10, 0, 0});
  auto own = root->AddComponent<MeshFilter>();
  own->sharedMesh.vertices = {{0, 1, 0}};
  auto post = GameObject::Create("Post");
  post->transform()->SetParent(root->transform(), false);
  post->transform()->set_localPosition({0, 0, 9});
  post->AddComponent<MeshFilter>()->sharedMesh.vertices = {{0, 0, 0}, {0, 2, 0}};
  root->AddComponent<MeshCombiner>();
  Step();

  const List<Vector3>& merged = own->sharedMesh.vertices;
  ASSERT_EQ(merged.Count(), 3);
  // Vertices come out in world space: the parent's (0, 1, 0) moves by its x of 10 to (10, 1, 0),
  // and the child's two also gain its local z of 9.
  EXPECT_TRUE(ExactlyEquals(merged[0], Vector3(10, 1, 0))) << merged[0];
  EXPECT_TRUE(ExactlyEquals(merged[1], Vector3(10, 0, 9))) << merged[1];
  EXPECT_TRUE(ExactlyEquals(merged[2], Vector3(10, 2, 9))) << merged[2];
  EXPECT_FALSE(post->activeSelf()) << "the parts are drawn by the combined mesh now";
  EXPECT_TRUE(root->activeSelf()) << "its own object is shown again";
  EXPECT_TRUE(log().Contains("2 meshes to combine"));
}

}  // namespace
