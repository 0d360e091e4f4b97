// The route search over a track built from text, and the walk along a route on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_scene.h"
#include "engine/loop/time.h"
#include "entities/character/path_node.h"
#include "entities/player/player_character.h"

using namespace engine;

namespace {

// Checks the route search and the timed walk separately, then how they join. The search tests turn
// the returned path into text and compare whole routes, which pins down the order of the cells as
// well as the length. The walk tests read the recorded moves, the log and the pending "FollowPath"
// repeat to tell a walk that steps from one that waits or has ended. Cases in one test share a
// growing track, so each takes its first row from `TotalLength()` before adding its own rows.
class PathFindingTest : public CharacterScene {
 protected:
  // "x,y,z x,y,z ..." from the start with rows counted from `base`, or "none".
  static std::string Route(const CharacterBase::Path& path, int base = 0) {
    // No route is a null path; a list that exists but is empty would give an empty text.
    if (!path) return "none";
    std::string text;
    for (const auto& node : *path)
      text += (text.empty() ? "" : " ") + std::to_string(node->x) + "," + std::to_string(node->y) + "," +
              std::to_string(node->z - base);
    return text;
  }
  // Counts only lines at exactly this level, so the same text logged at another level is not
  // included.
  int Lines(const std::string& fragment, LogLevel level) {
    int n = 0;
    for (const LogLine& line : log().Lines())
      n += line.level == level && line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }
  static std::string Straight(int rows) {
    std::string text;
    for (int z = 0; z < rows; ++z) text += (z == 0 ? "" : " ") + ("0,0," + std::to_string(z));
    return text;
  }
};

TEST_F(PathFindingTest, RoutesFollowTheCostBoundTheTieBreakTheNeighbourOrderAndEachCellsHeight) {
  // Forty rows put ground well past row 30, so a search that fails there was stopped by the bound
  // and not by the end of the track.
  const std::vector<std::string> open(40, ".........");
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    float y;  // the walker's height; below -999 stands on the track
    int gx, gy, gz;
    std::string route;
  };
  // The start cell is part of a route, so 29 rows ahead makes 30 entries. In the two rise cases
  // the walker's height makes the difference: with the slab at 4, starting at -0.5 gives a rise of
  // 4.5, and starting at -0.49 gives 4.49.
  const std::vector<Case> cases = {
      {"own cell", open, -1000, 0, 0, 0, "0,0,0"},
      {"29 ahead", open, -1000, 0, 0, 29, Straight(30)},
      {"30 ahead is past the bound", open, -1000, 0, 0, 30, "none"},
      {"diagonal: +x is opened first", open, -1000, 2, 0, 2, "0,0,0 1,0,0 2,0,0 2,0,1 2,0,2"},
      {"diagonal to -x", open, -1000, -2, 0, 2, "0,0,0 -1,0,0 -2,0,0 -2,0,1 -2,0,2"},
      {"two equal detours round a wall: the +x one", {".........", "....#....", "........."}, -1000, 0, 0, 2,
       "0,0,0 1,0,0 1,0,1 1,0,2 0,0,2"},
      {"a rise of 4.5 is a wall", {".........", "^^^^^^^^^", "........."}, -0.5f, 0, 0, 2, "none"},
      {"a rise of 4.49 is climbed", {".........", "^^^^^^^^^", "........."}, -0.49f, 0, 0, 2, "0,0,0 0,0,1 0,0,2"},
      {"down from a raised slab to a goal a level lower", {"....H....", ".........", "........."}, -1000, 0, 0, 2,
       "0,1,0 0,0,1 0,0,2"},
      {"a goal given at a level nobody stands on", {"....H....", ".........", "........."}, -1000, 0, 1, 2, "none"},
  };
  for (const Case& c : cases) {
    // Each case has its own chunk further along; the walker stands on its first row.
    const int base = track->TotalLength();
    Track(c.rows);
    Place(0, base, c.y);
    // The table's goal rows are relative, so `base` is added for the search and taken off again by
    // `Route`.
    CharacterBase::Path path = walker->FindPath(c.gx, c.gy, base + c.gz);
    EXPECT_EQ(Route(path, base), c.route) << c.name;
    if (!path) {
      EXPECT_EQ(Lines("Walker found no path", LogLevel::Error), 1) << c.name;
    }
    // Without this, one case's error would be counted again in the next.
    log().Clear();
    Object::DestroyImmediate(Ref<Object>(walker->gameObject()));
  }
}

TEST_F(PathFindingTest, GoingToTheTargetStepsOneCellPerIntervalThenEndsOnce) {
  struct Case {
    float factor;
    float interval;
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}}) {
    const int base = track->TotalLength();
    Track(std::vector<std::string>(4, "........."));
    Place(0, base);
    moves.clear();
    walker->timeFactorB = c.factor;
    // The target is given in cells, while the recorded moves are in world units: cell (1, 0, base
    // + 1) is reached at x 9, z (base + 1) * 9.
    walker->pathTarget = Vector3(1, 0, static_cast<float>(base + 1));
    walker->GoToPathTarget();
    // The route starts on the walker's own cell: the first step stays there.
    ASSERT_EQ(moves.size(), 1u) << "factor " << c.factor;
    EXPECT_TRUE(ExactlyEquals(moves[0].target, Vector3(0, 0, static_cast<float>(base * 9))));
    // Three moves need only two intervals after the first, so the limit of three leaves one to
    // spare.
    ASSERT_TRUE(RunUntil([&] { return moves.size() == 3; }, 3 * c.interval)) << "factor " << c.factor;
    EXPECT_TRUE(ExactlyEquals(moves[1].target, Vector3(9, 0, static_cast<float>(base * 9))));
    EXPECT_TRUE(ExactlyEquals(moves[2].target, Vector3(9, 0, static_cast<float>((base + 1) * 9))));
    for (int i = 1; i < 3; ++i)
      EXPECT_NEAR(moves[i].at - moves[i - 1].at, c.interval, EngineFixture::kFrame + 1e-4f)
          << "step " << i << ", factor " << c.factor;
    EXPECT_EQ(Lines("the path ended", LogLevel::Warning), 0);
    // The third step used up the path but left the repeat running; the next call finds nothing to
    // walk and ends it.
    RunFor(c.interval + 2 * EngineFixture::kFrame);
    EXPECT_EQ(Lines("the path ended", LogLevel::Warning), 1) << "the call after the last step ends the walk";
    EXPECT_FALSE(walker->IsInvoking("FollowPath"));
    RunFor(3 * c.interval);
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_EQ(Lines("the path ended", LogLevel::Warning), 1);
    log().Clear();
    Object::DestroyImmediate(Ref<Object>(walker->gameObject()));
  }
}

TEST_F(PathFindingTest, AnEmptyOrMissingPathEndsTheWalkAtOnce) {
  Track(std::vector<std::string>(2, "........."));
  Place(0, 0);
  // Covers a list with no nodes and a null path, which must end the same way.
  for (bool empty : {true, false}) {
    walker->path = empty ? MakePlain<PathNode::List>() : CharacterBase::Path();
    walker->FollowPath();
    EXPECT_EQ(Lines("the path ended", LogLevel::Warning), 1) << (empty ? "empty" : "none");
    EXPECT_FALSE(walker->IsInvoking("FollowPath"));
    // Time for a leftover repeat to show itself as a move or a second warning.
    RunFor(2.0f);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(Lines("the path ended", LogLevel::Warning), 1);
    log().Clear();
  }
}

TEST_F(PathFindingTest, FarAheadOfThePlayerTheWalkWaitsWithItsPathUntilThePlayerComesNear) {
  struct Case {
    int row;
    bool waits;
  };
  // The limit is inclusive: 30 rows ahead still walks, 31 waits.
  for (const Case& c : {Case{31, true}, Case{30, false}}) {
    const int base = track->TotalLength();
    Track(std::vector<std::string>(35, "........."));
    // The player's cell is row `base`: the walker stands c.row rows ahead of it.
    auto player = GameObject::Create("PlayerStandIn")->AddComponent<Walker>();
    player->transform()->set_position(Vector3(0, 0, static_cast<float>(base * 9)));
    PlayerCharacter::UpdateCurrentCell(player);
    Place(0, base + c.row);
    moves.clear();
    walker->path = walker->FindPath(0, 0, base + c.row + 2);
    // The route holds the walker's own row and the two after it. Row 31 + 2 = 33 still lies on the
    // 35 rows laid.
    ASSERT_EQ(walker->path->Count(), 3);
    walker->FollowPath();
    EXPECT_EQ(moves.size(), c.waits ? 0u : 1u) << "row " << c.row;
    // A step takes one node off the path, 3 to 2; a waiting call takes none.
    EXPECT_EQ(walker->path->Count(), c.waits ? 3 : 2) << "row " << c.row;
    EXPECT_TRUE(walker->IsInvoking("FollowPath")) << "row " << c.row;
    if (c.waits) {
      RunFor(2.5f);
      EXPECT_TRUE(moves.empty());
      EXPECT_EQ(walker->path->Count(), 3) << "the path is kept";
      EXPECT_TRUE(walker->IsInvoking("FollowPath")) << "and the repeat";
      // One row forward cuts the distance from 31 to 30, and the repeat that was kept takes the
      // step without a new `FollowPath` call from the test.
      player->transform()->set_position(Vector3(0, 0, static_cast<float>((base + 1) * 9)));
      PlayerCharacter::UpdateCurrentCell(player);
      ASSERT_TRUE(RunUntil([&] { return !moves.empty(); }, 1.0f)) << "the player came within range";
      EXPECT_EQ(walker->path->Count(), 2);
    }
    // Either case leaves with nodes still on the path and the repeat pending, so it is cancelled
    // before the walker goes.
    walker->CancelInvoke();
    Object::DestroyImmediate(Ref<Object>(walker->gameObject()));
    Object::DestroyImmediate(Ref<Object>(player->gameObject()));
  }
}

}  // namespace
