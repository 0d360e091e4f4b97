/*
 * Checks that an entity snaps to the 9-unit grid by cutting toward zero, so 13.5 becomes 9 and
 * -13.5 becomes -9. One entity is reused for the whole table, its position set anew before each
 * snap.
 */
#include "world/grid/entity.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

class EntityTest : public EngineFixture {};

TEST_F(EntityTest, SnapToGridCutsEachCoordinateTowardZero) {
  struct Case {
    Vector3 from;
    Vector3 to;
  };
  const std::vector<Case> cases = {
      {{13.5f, 0, -4}, {9, 0, 0}},          // never to the nearest grid point
      {{-13.5f, 17.9f, 40.5f}, {-9, 9, 36}},  // negative coordinates move up, toward zero
      {{-0.5f, -8.9f, 8.99f}, {0, 0, 0}},
      {{27, -18, 90}, {27, -18, 90}},       // already on the grid
  };
  auto entity = GameObject::Create("Block")->AddComponent<Entity>();
  for (const Case& c : cases) {
    entity->transform()->set_position(c.from);
    entity->SnapToGrid();
    const Vector3 at = entity->transform()->position();
    EXPECT_TRUE(ExactlyEquals(at, c.to)) << "from " << c.from << ": at " << at << ", want " << c.to;
    // The cache holds the position read before the snap, not the snapped one.
    EXPECT_TRUE(ExactlyEquals(entity->CachedPosition, c.from)) << "cached " << entity->CachedPosition;
  }
}

}  // namespace
