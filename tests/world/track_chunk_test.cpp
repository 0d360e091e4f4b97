/*
 * Builds track chunks from pattern text, pattern columns and placed objects, then reads back the
 * height and code of their cells. A row has nine cells, columns -4 to 4, and a cell spans nine
 * world units. The helpers that make a chunk also build it once, so a test that adds tiles, blocks
 * or gates afterwards builds again before reading them. Faulty input is expected to show in the
 * log. The two tests without a fixture check static functions for cell indices and tile names.
 */
#include "world/track/track_chunk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "track_test_support.h"
#include "world/blocks/kind_one_block.h"
#include "world/blocks/kind_three_block.h"
#include "world/blocks/kind_two_block.h"
#include "world/gates/start_gate.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

class TrackChunkTest : public TrackFixture {};

// The index is z * 9 + x + 4: cell (0, 1) gives 9 + 0 + 4 = 13.
TEST(TrackChunkIndex, CountsColumnsFromMinusFourAndRowsByNine) {
  EXPECT_EQ(TrackChunk::CellIndex(-4, 0), 0);
  EXPECT_EQ(TrackChunk::CellIndex(4, 0), 8);
  EXPECT_EQ(TrackChunk::CellIndex(0, 1), 13);
  EXPECT_EQ(TrackChunk::CellIndex(-4, 1), 9);
  EXPECT_EQ(TrackChunk::CellIndex(0.9f, 1.9f), 13) << "the float form truncates";
}

TEST_F(TrackChunkTest, TextBuildsHeightsAndCodesPerCell) {
  Ref<TrackChunk> chunk = MakeChunk({
      ".........",  // row 0
      "_=:^Hv...",  // row 1: gap, slab, gravel, step, raised slab, sunken floor
      "ch.oxX123",  // row 2: crate, hedge, floor, plain block, -2 block, (bad) ...
  });
  // The 'X' is not in the legend: nothing is built and the error names the row and the column.
  EXPECT_TRUE(log().Contains("row 2, column 5: unknown character 'X'"));
  EXPECT_EQ(chunk->GetHeight(0, 0, 0), 1008.0f) << "an unbuilt chunk has no tiles";

  // The same layout with '#' in place of 'X', so the whole text is known and the chunk gets built.
  chunk = MakeChunk({
      ".........",
      "_=:^Hv...",
      "ch.ox#123",
  }, 0, "sampler");
  ASSERT_EQ(chunk->Length, 3);
  struct Case {
    int x, z;
    float height;
    int code;
  };
  // A height of 1008 marks a cell inside the chunk without a tile, and 999 a cell outside it.
  // Outside cells also answer code -2, which a block can have too, so the height is what tells
  // them apart.
  const Case cases[] = {
      {-4, 0, 0, 0},   {4, 0, 0, 0},      // floor, the last column with its edge piece
      {-4, 1, 1008, 0},                   // gap: no tile
      {-3, 1, 0, 0},   {-2, 1, 0, 0},     // slab, gravel
      {-1, 1, 4, 0},   {0, 1, 9, 0},      // step, raised slab
      {1, 1, -1, 0},                      // sunken
      {-4, 2, 0, -1},  {-3, 2, 0, 3},     // crate (a prop, not a second tile) blocks; hedge is code 3
      {-2, 2, 0, 0},   {-1, 2, 0, 0},     // floor, plain block
      {0, 2, 0, -2},   {1, 2, 0, -1},     // blocks -2 and -1
      {2, 2, 0, 1},    {3, 2, 0, 2},   {4, 2, 0, 3},
      {5, 0, 999, -2}, {-5, 2, 999, -2},  // outside the columns
      {0, 3, 999, -2}, {0, -1, 999, -2},  // outside the rows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chunk->GetHeight(c.x, 0, c.z), c.height) << "height at cell " << c.x << "," << c.z;
    EXPECT_EQ(chunk->GetCellCode(c.x, 7, c.z), c.code) << "code at cell " << c.x << "," << c.z;
  }
  // Truncation leads to cell (0, 1), the raised slab at 9. Rounding down would lead to (-1, 1),
  // the step at 4.
  EXPECT_EQ(chunk->GetHeight(-0.9f, 3.0f, 1.9f), 9.0f) << "floats truncate toward zero";
  EXPECT_EQ(chunk->GetCellCode(-5.0f, 0.0f, 3.0f), -2);
}

TEST_F(TrackChunkTest, APatternColumnOfTwelveRowsGivesTwelveRowsAndUnknownValuesBuildNothing) {
  Ref<GameObject> go = GameObject::Create("twelve");
  Ref<TrackChunk> chunk = go->AddComponent<TrackChunk>();
  chunk->Pattern.Columns = engine::Array<GridPatternColumn>(9);
  for (int c = 0; c < 9; ++c) {
    chunk->Pattern.Columns[c].Cells = engine::Array<int>(12);
    // Row 5 gets a different unknown value in each column, 6 to 14, while the other rows get 0,
    // which is floor.
    for (int r = 0; r < 12; ++r) chunk->Pattern.Columns[c].Cells[r] = (r == 5) ? 6 + c : 0;
  }
  chunk->BuildFromPattern();
  EXPECT_EQ(chunk->Length, 12);
  EXPECT_EQ(chunk->Heights.Length(), 12 * 9);
  // Cell x is pattern column x + 4, so the failure message rebuilds the value as 6 + x + 4: 6 at x
  // -4 and 14 at x 4.
  for (int x = -4; x <= 4; ++x) {
    EXPECT_EQ(chunk->GetHeight(x, 0, 5), 1008.0f) << "value " << 6 + x + 4 << " at cell " << x << ",5";
    EXPECT_EQ(chunk->GetHeight(x, 0, 11), 0.0f) << "at cell " << x << ",11";
  }
}

// Two blocks on one cell, in either order, then a gate over a block.
TEST_F(TrackChunkTest, ABlockOfKindOneWinsOverKindTwoInEitherOrderAndAGateWinsOverAll) {
  for (bool twoFirst : {true, false}) {
    Ref<TrackChunk> chunk = MakeFloor(4, 900.0f, twoFirst ? "two-first" : "one-first");
    const int row = 100 + 2;  // world z 900 is row 100
    if (twoFirst) {
      MakeActor<KindTwoBlock>(1, row, chunk->transform());
      MakeActor<KindOneBlock>(1, row, chunk->transform());
    } else {
      MakeActor<KindOneBlock>(1, row, chunk->transform());
      MakeActor<KindTwoBlock>(1, row, chunk->transform());
    }
    // The gate is made after the block on the same cell; its code -3 has to replace the block's.
    MakeActor<KindThreeBlock>(-2, row + 1, chunk->transform());
    MakeActor<StartGate>(-2, row + 1, chunk->transform());
    // MakeFloor built the chunk before these actors existed, so it is built again to read them in.
    chunk->Build();
    EXPECT_EQ(chunk->GetCellCode(1, 0, 2), 1) << (twoFirst ? "2 then 1" : "1 then 2");
    EXPECT_EQ(chunk->GetCellCode(-2, 0, 3), -3) << "the gate's cell";
    EXPECT_EQ(chunk->Gates.Count(), 1);
    EXPECT_EQ(chunk->Actors.Count(), 1) << "the gate is the chunk's one grid actor";
  }
  // Each pass of the loop logs one of these: kind two first is overwritten with the first message,
  // kind one first is kept with the second.
  EXPECT_TRUE(log().Contains("a KindTwo cell is overwritten by KindOne", engine::LogLevel::Warning));
  EXPECT_TRUE(log().Contains("cell already KindOne, not KindTwo", engine::LogLevel::Warning));
}

// A claim returns the cell's index and turns code -3 into 0. The code 3 cell shows that other
// codes stay, since resetting it would open a cell the pattern had marked.
TEST_F(TrackChunkTest, ClaimingACellClearsOnlyAStartGateMarker) {
  Ref<TrackChunk> chunk = MakeChunk({"...3.....", "........."});
  MakeActor<StartGate>(0, 1, chunk->transform());
  chunk->Build();
  EXPECT_EQ(chunk->ClaimCollectibleCell(-1, 0, 0), TrackChunk::CellIndex(-1, 0));
  EXPECT_EQ(chunk->GetCellCode(-1, 0, 0), 3) << "a code 3 cell keeps its code";
  EXPECT_EQ(chunk->GetCellCode(0, 0, 1), -3);
  EXPECT_EQ(chunk->ClaimCollectibleCell(0, 0, 1), 13);
  EXPECT_EQ(chunk->GetCellCode(0, 0, 1), 0);
}

TEST_F(TrackChunkTest, ASecondTileOnACellIsReportedAndTheFirstHeightKept) {
  Ref<TrackChunk> chunk = MakeFloor(2);
  Ref<GameObject> extra = GameObject::Create("extra");
  extra->transform()->SetParent(chunk->ContentRoot, false);
  // World (0, 20, 9) divided by the cell size of 9 falls in cell (0, 2, 1), where the floor
  // already has a tile at height 0. The later tile at 20 must not replace it.
  extra->transform()->set_position(Vector3(0, 20, 9));
  chunk->Build();
  EXPECT_EQ(chunk->GetHeight(0, 0, 1), 0.0f);
  EXPECT_TRUE(log().Contains("a second tile on cell (0, 2, 1)", engine::LogLevel::Error)) << "relative cell";
}

TEST_F(TrackChunkTest, BuildWithoutATileRootLeavesTheTablesAndRebuildsKeepTheRegisteredStartRow) {
  Ref<GameObject> go = GameObject::Create("bare");
  Ref<TrackChunk> bare = go->AddComponent<TrackChunk>();
  bare->Build();
  EXPECT_TRUE(log().Contains("bare has no tile root", engine::LogLevel::Error));
  // The build gives up before allocating, so the height table stays empty.
  EXPECT_EQ(bare->Heights.Length(), 0);

  Ref<TrackChunk> chunk = MakeFloor(3, 450.0f);
  // Set by hand in place of a registration. World z 450 is row 50, so the block on row 51 belongs
  // to the chunk's row 1.
  chunk->StartRow = 50;
  MakeActor<KindOneBlock>(2, 51, chunk->transform());
  chunk->BuildFromPattern();
  EXPECT_EQ(chunk->StartRow, 50) << "a rebuild keeps the start row registration gave";
  EXPECT_EQ(chunk->GetCellCode(2, 0, 1), 1) << "blocks still map from world z to rows";
}

// Draws drop their fraction and end up within 1 to 6: -5 gives piece 1, 6.9 gives 6 and 100 gives
// 6. Tiers 1 and 2 add a suffix, tiers 0 and 3 have none, and tier 9 takes the plain name with an
// error.
TEST(TrackChunkNames, EdgePiecesNumberOneToSixWithTheTierSuffix) {
  struct Case {
    int tier;
    double draw;
    std::string name;
  };
  const Case cases[] = {
      {0, -5, "Tiles/edge_1"},     {0, 100, "Tiles/edge_6"},   {3, 7, "Tiles/edge_6"},
      {1, 1, "Tiles/edge_1_t1"},   {2, 6.9, "Tiles/edge_6_t2"}, {9, 3, "Tiles/edge_3"},
  };
  engine::CapturingLogSink sink;
  // The logger is given a pointer to this local sink, so it has to be taken out again before the
  // test returns.
  engine::Debug::SetSink(&sink);
  for (const Case& c : cases) {
    engine::Random::ScriptForTests({c.draw});
    EXPECT_EQ(TrackChunk::EdgePieceName(c.tier), c.name) << "tier " << c.tier << ", draw " << c.draw;
  }
  EXPECT_EQ(TrackChunk::FloorTileName(2), "Tiles/floor_t2");
  EXPECT_EQ(TrackChunk::FloorTileName(-1), "Tiles/floor_t0");
  engine::Debug::SetSink(nullptr);
  EXPECT_EQ(sink.Count(engine::LogLevel::Error), 2) << "tiers 9 and -1 have no tile set";
  // The generator is shared between tests, so the scripting done here is undone.
  engine::Random::ResetForTests();
}

}  // namespace
