// The authored guard and its temporary waypoints, as play instantiates them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/content_loader.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "entities/detection/detection_cell.h"
#include "guard_scene.h"

using namespace engine;

namespace {

// Loads the authored guard and waypoint prefabs through the mounted content and checks the parts
// of them that play relies on. The fixture adds the content mount to the guard scene, so
// `Resources::Load` has the real assets to find. One test takes a single guard through its start,
// a turn and a defeat and reads its detection cells after each; the other inspects the loaded
// waypoints without instantiating them.
class GuardPrefabTest : public GuardScene {
 protected:
  void SetUp() override {
    GuardScene::SetUp();
    ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");  // with the clips of the audio manifest
  }
};

TEST_F(GuardPrefabTest, TheGuardWatchesTwoCellsAheadAndTurnsThemWithIt) {
  Track(std::vector<std::string>(10, "........."));
  Ref<GameObject> prefab = Resources::Load<GameObject>("Guards/Guard");
  ASSERT_NE(prefab, nullptr);
  auto guard = Instantiate(prefab, GridEntity::CellToWorld(0, 0, 2), Quaternion::identity())->GetComponent<EnemyCharacter>();
  ASSERT_NE(guard, nullptr);
  track->Actors.Add(guard);
  Step();
  EXPECT_EQ(guard->kind, ActorKind::Guard);
  ASSERT_NE(guard->model, nullptr);
  ASSERT_NE(guard->detectionZone, nullptr);
  ASSERT_NE(guard->landDustA, nullptr);
  ASSERT_NE(guard->guardAudio, nullptr);
  EXPECT_EQ(guard->guardAudio->spatialBlend, 1.0f);
  EXPECT_FALSE(guard->guardAudio->playOnAwake);

  ASSERT_EQ(guard->detectionZone->cells.Count(), 1);
  // The zone is a chain, not a flat list: the near cell is its one entry, and the far cell hangs
  // below that as a child.
  Ref<DetectionCell> near = guard->detectionZone->cells[0];
  ASSERT_EQ(near->children.Count(), 1);
  Ref<DetectionCell> far = near->children[0];
  auto covers = [](const Ref<DetectionCell>& cell) { return std::to_string(cell->cellX) + "," + std::to_string(cell->cellZ); };
  EXPECT_TRUE(near->active && far->active) << "shown by the forced refresh at start";
  // From (0, 2) the guard faces +z, so its cells are (0, 3) and (0, 4); after the right turn they
  // are (1, 2) and (2, 2).
  EXPECT_EQ(covers(near), "0,3");
  EXPECT_EQ(covers(far), "0,4");

  guard->RunCommand(Facing::Right);
  RunFor(0.5f);
  EXPECT_EQ(covers(near), "1,2");
  EXPECT_EQ(covers(far), "2,2");
  EXPECT_TRUE(near->active && far->active);

  EXPECT_TRUE(guard->TryDefeat());
  EXPECT_FALSE(near->active || far->active) << "a knocked-out guard watches nothing";
}

TEST_F(GuardPrefabTest, TheTemporaryWaypointsDropOutWhenReached) {
  for (const char* name : {EnemyCharacter::HomeWaypointResource, EnemyCharacter::TargetWaypointResource}) {
    Ref<PatrolWaypoint> waypoint = Resources::Load<PatrolWaypoint>(name);
    ASSERT_NE(waypoint, nullptr) << name;
    EXPECT_TRUE(waypoint->removeWhenReached) << name;
    EXPECT_EQ(waypoint->commands.Count(), 0) << name;
  }
}

}  // namespace
