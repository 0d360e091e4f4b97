/*
 * Pins down the grid arithmetic for cells of 9 world units, and the delivery of cell-move events.
 * Two conversions live side by side: an object's own cell is the nearest one with halves going to
 * even, while coordinates passed as arguments are truncated toward zero. Distance and direction
 * combine both, so a change to either rule shows up in several tests. The event test records calls
 * in a list shared by its listeners.
 */
#include "world/grid/grid_entity.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"
#include "world/grid/cell_move_notifier.h"

using namespace engine;

namespace {

class GridEntityTest : public EngineFixture {
 protected:
  Ref<GridEntity> At(Vector3 position) {
    auto go = GameObject::Create("Placed");
    go->transform()->set_position(position);
    return go->AddComponent<GridEntity>();
  }
};

// Exact, not the engine's approximate ==: a cell is off by a whole unit or not at all.
void ExpectExactly(Vector3 got, Vector3 want, const std::string& what) {
  EXPECT_TRUE(ExactlyEquals(got, want)) << what << ": got " << got << ", want " << want;
}

TEST_F(GridEntityTest, WorldPositionToCellRoundsHalvesToEvenButWorldToCellTruncates) {
  struct Case {
    Vector3 world;
    Vector3 nearest;    // UpdateCell
    Vector3 truncated;  // WorldToCell
  };
  const std::vector<Case> cases = {
      // 13.5/9 = 1.5 goes up to 2, 40.5/9 = 4.5 down to 4; in double 40.5 would land on 5.
      {{13.5f, 0, 40.5f}, {2, 0, 4}, {1, 0, 4}},
      // 22.5/9 = 2.5 goes to 2 (3 in double), 58.5/9 = 6.5 to 6; -4/9 = -0.44 is column 0 both ways.
      {{22.5f, 58.5f, -4}, {2, 6, 0}, {2, 6, 0}},
      {{-13.5f, -22.5f, -40.5f}, {-2, -2, -4}, {-1, -2, -4}},
      // 6 units along is cell 1 to the nearest rule and cell 0 to truncation.
      {{6, -6, 49.5f}, {1, -1, 6}, {0, 0, 5}},
      {{27, 9, 90}, {3, 1, 10}, {3, 1, 10}},
  };
  for (const Case& c : cases) {
    std::ostringstream label;
    label << "world " << c.world;
    // A new object for each case, so no cached position carries over from the one before.
    auto entity = At(c.world);
    ExpectExactly(entity->UpdateCell(), c.nearest, label.str() + " UpdateCell");
    ExpectExactly(entity->CachedPosition, c.world, label.str() + " CachedPosition");
    ExpectExactly(GridEntity::WorldToCell(c.world.x, c.world.y, c.world.z), c.truncated, label.str() + " WorldToCell");
  }
}

TEST_F(GridEntityTest, SnappedPositionIsTheCornerOfTheTruncatedCell) {
  auto entity = At({13.5f, 0, -4});
  // 13.5 / 9 = 1.5 is cut to cell 1 and so to 9. UpdateCell would call the same position cell 2,
  // so the snapped corner need not belong to the object's own cell.
  ExpectExactly(entity->SnappedPosition(), {9, 0, 0}, "SnappedPosition of (13.5, 0, -4)");
  entity->transform()->set_position({-13.5f, 17.9f, 40.5f});
  ExpectExactly(entity->SnappedPosition(), {-9, 9, 36}, "SnappedPosition of (-13.5, 17.9, 40.5)");
  ExpectExactly(entity->CachedPosition, {-13.5f, 17.9f, 40.5f}, "CachedPosition");
}

TEST_F(GridEntityTest, CellToWorldMultipliesTheIntegerCell) {
  ExpectExactly(GridEntity::CellToWorld(1, -1, 3), {9, -9, 27}, "int form");
  // Truncation comes before the multiplication: 1.9 becomes 1 and then 9, where multiplying first
  // would give 17.1.
  ExpectExactly(GridEntity::CellToWorld(1.9f, -1.9f, 3.5f), {9, -9, 27}, "float form truncates first");
}

TEST_F(GridEntityTest, CellDistanceIsTheLargerOfXAndZ) {
  struct Case {
    Vector3 from;  // world position of the object
    Vector3 to;    // the cell asked about
    int distance;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {2, 5, -3}, 3},    // y never counts
      {{0, 0, 0}, {-4, 0, 1}, 4},
      {{0, 0, 0}, {0, 99, 0}, 0},
      {{0, 0, 0}, {2.9f, 0, -3.9f}, 3},  // the cell asked about is truncated
      {{18, 0, 27}, {2, 0, 3}, 0},       // the object's own cell is its nearest one
      {{13.5f, 0, 40.5f}, {0, 0, 0}, 4},  // (2, 0, 4)
  };
  for (const Case& c : cases) {
    auto entity = At(c.from);
    // The object's side is rounded to the nearest cell and the argument is truncated. From (13.5,
    // 0, 40.5) the object is in cell (2, 0, 4), so the distance to the origin is the larger of 2
    // and 4.
    EXPECT_EQ(entity->CellDistance(c.to.x, c.to.y, c.to.z), c.distance) << "from " << c.from << " to " << c.to;
  }
  auto origin = At({0, 0, 0});
  EXPECT_EQ(origin->CellDistance(2, 5, -3), 3) << "int form";
  // Here -2.5 is cut to -2, so x differs by 3 and z by 2, and the 9 in y is ignored.
  EXPECT_EQ(GridEntity::CellDistance(1.0f, 0.0f, 1.0f, -2.5f, 9.0f, 3.0f), 3) << "class-wide form";
  EXPECT_EQ(GridEntity::CellDistance(0.9f, 0.0f, -0.9f, 0.0f, 0.0f, 0.0f), 0) << "class-wide form truncates";
}

TEST_F(GridEntityTest, DirectionToStepsAlongOneAxis) {
  struct Case {
    Vector3 to;
    Vector3 step;
  };
  const std::vector<Case> cases = {
      {{2, 0, 2}, {1, 0, 0}},    // a tie goes to x
      {{-2, 0, 2}, {-1, 0, 0}},  // a tie goes to x, negative side
      {{1, 0, -3}, {0, 0, -1}},
      {{0, 0, 1}, {0, 0, 1}},
      {{0, 7, 0}, {-1, 0, 0}},   // the own cell (y ignored)
      {{0.9f, 0, -0.9f}, {-1, 0, 0}},  // truncated to the own cell
      {{5, 0, -1}, {1, 0, 0}},
  };
  auto entity = At({0, 0, 0});
  for (const Case& c : cases) {
    std::ostringstream label;
    label << "from (0, 0, 0) to " << c.to;
    // The axis with the larger difference wins, and x wins ties. For the object's own cell both
    // differences are 0, so x is chosen, and as 0 is not positive the step is -1. Callers
    // therefore get a step, not a zero vector, when already there.
    ExpectExactly(entity->DirectionTo(c.to.x, c.to.y, c.to.z), c.step, label.str());
  }
  auto away = At({27, 0, 18});  // cell (3, 0, 2)
  // The differences are 0 in x and 0 - 2 = -2 in z, so the step goes along negative z.
  ExpectExactly(away->DirectionTo(3, 0, 0), {0, 0, -1}, "from (3, 0, 2) to (3, 0, 0)");
}

TEST_F(GridEntityTest, FacingCodeBucketsTheYAngle) {
  struct Case {
    float angle;
    int code;
  };
  // The code changes at 45, 135 and 225 degrees, and the lower edge belongs to the new bucket. 359
  // still gives 13 although it is one degree from 0, and 360 and -90 act as 0 and 270.
  const std::vector<Case> cases = {{0, 11},    {44, 11},   {45, 14},  {90, 14},  {134, 14},
                                   {135, 12},  {180, 12},  {224, 12}, {225, 13}, {270, 13},
                                   {359, 13},  {360, 11},  {-90, 13}};
  auto entity = At({0, 0, 0});
  for (const Case& c : cases) {
    entity->transform()->set_eulerAngles({0, c.angle, 0});
    EXPECT_EQ(entity->FacingCode(), c.code) << "at " << c.angle << " degrees";
  }
}

struct Heard {
  std::string who;
  int kind, x, y, z;
  bool operator==(const Heard&) const = default;
};
// Shared by the listener components and the capture-free lambda, so the test has to clear it
// before relying on its contents.
std::vector<Heard> heard;

class Listener : public MonoBehaviour {
  ENGINE_OBJECT(Listener, MonoBehaviour)
  void OnCellMoved(CellMovedKind kind, int x, int y, int z) {
    heard.push_back({name(), static_cast<int>(kind), x, y, z});
  }
};

TEST_F(GridEntityTest, CellMovedReachesListenersInOrderAndNotTheRemovedOrDead) {
  heard.clear();
  CellMoveNotifier::Raise(CellMovedKind{4}, 1, 2, 3);  // nobody listens: nothing happens
  EXPECT_TRUE(heard.empty());

  auto first = GameObject::Create("first")->AddComponent<Listener>();
  first->set_name("first");
  auto second = GameObject::Create("second")->AddComponent<Listener>();
  second->set_name("second");
  CellMoveNotifier::AddListener(first.Get(), &Listener::OnCellMoved);
  // A lambda has no object and method pair to be found by, so its token is kept for the removal
  // below.
  auto token = CellMoveNotifier::AddListener(EventOwner(), [](CellMovedKind kind, int x, int y, int z) {
    heard.push_back({"lambda", static_cast<int>(kind), x, y, z});
  });
  CellMoveNotifier::AddListener(second.Get(), &Listener::OnCellMoved);

  // The coordinates arrive as the integers -1, 0 and 9. Rounding to the nearest would have given
  // -2, 0 and 10.
  CellMoveNotifier::Raise(CellMovedKind{2}, -1.7f, 0.2f, 9.99f);  // truncated toward zero
  EXPECT_EQ(heard, (std::vector<Heard>{{"first", 2, -1, 0, 9}, {"lambda", 2, -1, 0, 9}, {"second", 2, -1, 0, 9}}));

  heard.clear();
  CellMoveNotifier::RemoveListener(first.Get(), &Listener::OnCellMoved);
  CellMoveNotifier::RemoveListener(token);
  // The second listener is not removed by hand: destroying its object must be enough to stop the
  // calls.
  Object::DestroyImmediate(second->gameObject());
  CellMoveNotifier::Raise(CellMovedKind{1}, 0, 0, 0);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
