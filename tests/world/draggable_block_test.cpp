/*
 * Drives a block through simulated pointer input and checks where it stands and which cell it
 * reports. The fixture places a block on cell (2, 0, 5) with a callback that stores the confirmed
 * cell, so an empty optional means nothing was confirmed. Drags are measured from the point of the
 * press in 50-pixel cells, while the world uses 9 units to a cell.
 */
#include "world/props/draggable_block.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

struct Cell {
  int x, y, z;
  bool operator==(const Cell&) const = default;
};

class DraggableBlockTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    block = GameObject::Create("Block")->AddComponent<DraggableBlock>();
    // The last two arguments are how many cells the block may be dragged from its start in x and
    // z. Cell (2, 0, 5) stands at world (18, 0, 45).
    block->Place(2, 0, 5, [this](int x, int y, int z) { confirmed = Cell{x, y, z}; }, 2.0f, 2.0f);
    Step();
  }
  Vector3 At() const { return block->transform()->position(); }

  Ref<DraggableBlock> block;
  std::optional<Cell> confirmed;
};

TEST_F(DraggableBlockTest, StartsHiddenAndShowsOnItsCellWhenPlaced) {
  auto fresh = GameObject::Create("Fresh")->AddComponent<DraggableBlock>();
  EXPECT_FALSE(fresh->gameObject()->activeSelf());
  EXPECT_FALSE(fresh->dragging);
  EXPECT_TRUE(block->gameObject()->activeSelf());
  EXPECT_TRUE(ExactlyEquals(At(), Vector3(18, 0, 45)));
}

TEST_F(DraggableBlockTest, ADragMovesWholeCellsWithinItsLimitsAndOnlyATapConfirms) {
  input().PointerDown({300, 300});
  input().PointerMove({420, 300}, 1);   // 2.4 cells right, held to 2
  input().PointerMove({420, 190}, 2);   // 2.2 cells down screen y: -2 cells in z
  RunFor(0.1f);
  // Cell (2 + 2, 0, 5 - 2) = (4, 0, 3), times 9 units.
  EXPECT_TRUE(ExactlyEquals(At(), Vector3(36, 0, 27))) << "at " << At();
  input().PointerMove({330, 300});       // 0.6 cells: the truncated cell is the start one again
  // Keeps the pointer down past the tap time, so that the release below counts as the end of a
  // drag.
  RunFor(0.4f);
  EXPECT_TRUE(ExactlyEquals(At(), Vector3(18, 0, 45))) << "at " << At();
  input().PointerMove({375, 300});       // 1.5 cells right, then let go after the tap time
  Step();
  input().PointerUp({375, 300});
  Step();
  EXPECT_TRUE(ExactlyEquals(At(), Vector3(27, 0, 45))) << "at " << At();
  EXPECT_FALSE(confirmed.has_value()) << "a long press only moves it";
  EXPECT_TRUE(block->dragging);

  // The tap lands far from the earlier drag, and the block still confirms the cell it stands on.
  input().Tap({10, 10});
  RunFor(0.1f);
  ASSERT_TRUE(confirmed.has_value()) << "a quick tap confirms";
  EXPECT_EQ(*confirmed, (Cell{3, 0, 5})) << "the cell it was left on";
  EXPECT_FALSE(block->gameObject()->activeSelf());
  EXPECT_FALSE(block->dragging);
}

TEST_F(DraggableBlockTest, AQuickTapWithoutMovingConfirmsTheStartCell) {
  input().Tap({200, 200});
  RunFor(0.1f);
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(*confirmed, (Cell{2, 0, 5}));
}

}  // namespace
