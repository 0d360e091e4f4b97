// A guard's detection zone and its cells: placement by facing, what hides a cell or its chain, the
// player's catch and its protections, the fixed cells that drive their partners, and the end of a cell's
// part in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_scene.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "entities/detection/detection_cell.h"
#include "entities/detection/detection_zone.h"
#include "entities/detection/fixed_detection_cell.h"
#include "entities/detection/permissive_detection_cell.h"
#include "entities/player/player_character.h"

using namespace engine;

namespace {

// Counts catches instead of ending the run.
class WatchedPlayer : public PlayerCharacter {
  ENGINE_OBJECT(WatchedPlayer, PlayerCharacter)

 public:
  int caught = 0;
  void Caught() override { ++caught; }
};

struct Cell2 {
  int x, z;
  bool operator==(const Cell2&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Cell2& c) { return os << "(" << c.x << ", " << c.z << ")"; }

class DetectionZoneTest : public CharacterScene {
 protected:
  Ref<GameObject> guard;
  Ref<DetectionZone> zone;
  Ref<WatchedPlayer> player;

  void SetUp() override {
    CharacterScene::SetUp();
    // The player wakes before any cell starts listening to its moves; it stays disabled so that only the
    // cells act on it.
    player = GameObject::Create("Player")->AddComponent<WatchedPlayer>();
    player->set_enabled(false);
    Step();
    // The zone starts, and measures its cells, at the first frame after a test has laid them out.
    guard = GameObject::Create("Guard");
    auto zoneObject = GameObject::Create("Zone");
    zoneObject->transform()->SetParent(guard->transform(), false);
    zone = zoneObject->AddComponent<DetectionZone>();
  }

  // A cell under the zone at (right, forward) cells, chained behind `parent` or a root of the zone.
  template <class C = DetectionCell>
  Ref<C> AddCell(const std::string& name, float right, float forward, Ref<DetectionCell> parent = nullptr) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(zone->transform(), false);
    go->transform()->set_localPosition({right * 9, 0, forward * 9});
    Ref<C> cell = go->AddComponent<C>();
    if (parent != nullptr) parent->children.Add(cell);
    else zone->cells.Add(cell);
    return cell;
  }

  // The guard on (x, z) turned to `yaw`, its zone evaluated at the given height or at the ground's.
  void Evaluate(int x, int z, float yaw = 0.0f, float height = -1000.0f) {
    guard->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
    guard->transform()->set_eulerAngles({0, yaw, 0});
    zone->Evaluate(x, 0, z, height > -999.0f ? height : track->GetHeight(x, 0, z));
  }

  void PlayerAt(int x, int z) {
    player->transform()->set_position(GridEntity::CellToWorld(x, 0, z) + Vector3(0, track->GetHeight(x, 0, z), 0));
  }

  static bool Shown(const Ref<DetectionCell>& cell) { return cell->active && cell->indicator->activeSelf(); }
  static bool Dark(const Ref<DetectionCell>& cell) { return !cell->active && !cell->indicator->activeSelf(); }
};

TEST_F(DetectionZoneTest, CellsTurnWithTheGuardAndChildrenShareTheOrigin) {
  Track(std::vector<std::string>(10, "........."));
  auto a = AddCell("A", 1, 2);
  auto b = AddCell("B", 0, 3, a);
  // Authored half a cell off the grid: halves go to even.
  auto c = AddCell("C", 0, 2.5f);
  Step();
  struct Case {
    float yaw;
    Cell2 a, b, c;
  };
  // The guard stands on (0, 4). C shows the two turned cases: facing +x it covers (x + 2, z), facing -z
  // it covers (x, z - 2).
  const std::vector<Case> cases = {{0, {1, 6}, {0, 7}, {0, 6}},
                                   {90, {2, 3}, {3, 4}, {2, 4}},
                                   {180, {-1, 2}, {0, 1}, {0, 2}},
                                   {270, {-2, 5}, {-3, 4}, {-2, 4}}};
  for (const Case& k : cases) {
    Evaluate(0, 4, k.yaw);
    EXPECT_EQ((Cell2{a->cellX, a->cellZ}), k.a) << "A at " << k.yaw << " degrees";
    EXPECT_EQ((Cell2{b->cellX, b->cellZ}), k.b) << "B at " << k.yaw << " degrees";
    EXPECT_EQ((Cell2{c->cellX, c->cellZ}), k.c) << "C at " << k.yaw << " degrees";
    // The covered cell is where the marker stands in the world.
    for (const Ref<DetectionCell>& cell : {a, b}) {
      const Vector3 world = cell->UpdateCell();
      EXPECT_EQ((Cell2{CastToInt(world.x), CastToInt(world.z)}), (Cell2{cell->cellX, cell->cellZ}))
          << cell->gameObject()->name() << " at " << k.yaw << " degrees";
    }
  }
}

TEST_F(DetectionZoneTest, FacingBucketsTheYAngle) {
  struct Case {
    float yaw;
    Vector2 facing;
  };
  const std::vector<Case> cases = {{0, {0, 1}},    {44, {0, 1}},    {45, {1, 0}},   {134, {1, 0}},
                                   {135, {0, -1}}, {224, {0, -1}},  {225, {-1, 0}}, {359, {-1, 0}},
                                   {360, {0, 1}},  {-90, {-1, 0}}};
  for (const Case& k : cases) {
    guard->transform()->set_eulerAngles({0, k.yaw, 0});
    zone->UpdateFacing();
    EXPECT_EQ(zone->facing.x, k.facing.x) << "at " << k.yaw << " degrees";
    EXPECT_EQ(zone->facing.y, k.facing.y) << "at " << k.yaw << " degrees";
  }
}

TEST_F(DetectionZoneTest, TurningTowardThePlayerCatchesOnTheSpot) {
  Track(std::vector<std::string>(10, "........."));
  auto near = AddCell("Near", 0, 1);
  AddCell("Far", 0, 2, near);
  Step();
  PlayerAt(0, 2);  // two rows behind a guard on row 4
  Evaluate(0, 4, 0);
  EXPECT_EQ(player->caught, 0);
  Evaluate(0, 4, 180);
  EXPECT_EQ(player->caught, 1) << "the turned zone tests the player on each new cell at once";
}

TEST_F(DetectionZoneTest, AGuardsRefreshBeforeItsZoneStartsOrWithoutAPlayerStillPlacesTheCells) {
  Track(std::vector<std::string>(10, "........."));
  auto a = AddCell("A", 1, 2);
  PlayerAt(1, 6);
  PlayerCharacter::SetCurrent(nullptr);
  // No frame has run: the zone has not started, as when the guard's own start refreshes it first.
  EXPECT_NO_THROW(Evaluate(0, 4));
  EXPECT_EQ((Cell2{a->cellX, a->cellZ}), (Cell2{1, 6}));
  EXPECT_TRUE(Shown(a));
  PlayerCharacter::SetCurrent(player);
  Evaluate(0, 4);
  EXPECT_EQ(player->caught, 1);
}

TEST_F(DetectionZoneTest, ABlockedCellHidesItsChainAndASkippedCellOnlyItself) {
  // Column x = -2 has a code-1 block on row 1, column x = 2 a code-3 block; row 4 is the track's last.
  Track({".........", "..1...3..", ".........", ".........", "........."});
  auto a = AddCell("A", 0, 1);
  auto b = AddCell("B", 0, 2, a);
  auto c = AddCell("C", 0, 3, b);
  Step();
  struct Case {
    const char* what;
    int x, z;
    bool a, b, c;
  };
  const std::vector<Case> cases = {{"code 1 in front", -2, 0, false, false, false},
                                   {"code 3 in front", 2, 0, false, true, true},
                                   {"past the end of the track", 0, 4, false, false, false}};
  for (const Case& k : cases) {
    Evaluate(0, 0);
    ASSERT_TRUE(Shown(a) && Shown(b) && Shown(c)) << "open floor shows the whole chain";
    Evaluate(k.x, k.z);
    int i = 0;
    for (bool expected : {k.a, k.b, k.c}) {
      const Ref<DetectionCell> cell = std::vector<Ref<DetectionCell>>{a, b, c}.at(static_cast<std::size_t>(i++));
      EXPECT_TRUE(expected ? Shown(cell) : Dark(cell)) << k.what << ": " << cell->gameObject()->name();
    }
  }
}

TEST_F(DetectionZoneTest, AHeightGapBeyondFourAndAHalfCutsTheLineOfSight) {
  Track(std::vector<std::string>(5, "........."));
  auto a = AddCell("A", 0, 1);
  auto b = AddCell("B", 0, 2, a);
  Step();
  const float ground = track->GetHeight(0, 0, 1);
  struct Case {
    float groundAboveGuard;
    bool shown;
  };
  for (const Case& k : {Case{5.0f, false}, Case{4.5f, true}, Case{-4.5f, true}, Case{-5.0f, false}}) {
    Evaluate(0, 0, 0, ground - k.groundAboveGuard);
    EXPECT_TRUE(k.shown ? Shown(a) && Shown(b) : Dark(a) && Dark(b)) << "ground " << k.groundAboveGuard << " above";
    if (k.shown) {
      EXPECT_FLOAT_EQ(a->transform()->position().y, ground + DetectionCell::indicatorLift);
    }
  }
}

TEST_F(DetectionZoneTest, HidingProtectsOnPlainCellsAndTheStealthBoostOnlyWhileStanding) {
  // Code-2 cells (hide spots) on row 1 at x = -1 and x = 1; open floor at x = 0.
  Track({".........", "...2.2...", ".........", "........."});
  AddCell("Plain", -1, 1);
  AddCell<PermissiveDetectionCell>("Permissive", 1, 1);
  auto overFloor = AddCell<PermissiveDetectionCell>("PermissiveOverFloor", 0, 1);
  Step();
  struct Case {
    const char* what;
    int x;
    int hide, boost, cloak;
    bool stepping, caught;
  };
  const std::vector<Case> cases = {
      {"plain, in the open", -1, 0, 0, 0, false, true},
      {"plain, hidden", -1, 2, 0, 0, false, false},
      {"plain, crouching", -1, 1, 0, 0, false, true},
      {"permissive, hidden", 1, 2, 0, 0, false, true},
      {"plain, boosted standing", -1, 0, 2, 0, false, false},
      {"plain, boosted mid-step", -1, 0, 2, 0, true, true},
      {"permissive, boosted standing", 1, 0, 2, 0, false, false},
      {"permissive, boosted mid-step", 1, 0, 2, 0, true, true},
      {"plain, cloaked", -1, 0, 0, 2, false, false},
      {"permissive, cloaked", 1, 0, 0, 2, false, false},
      {"permissive over open floor", 0, 0, 0, 0, false, false},
  };
  for (const Case& k : cases) {
    PlayerAt(k.x, 1);
    player->hideState = k.hide;
    player->boostStealth = k.boost;
    player->cloakStealth = k.cloak;
    player->isStepping = k.stepping;
    player->caught = 0;
    Evaluate(0, 0);
    EXPECT_EQ(player->caught, k.caught ? 1 : 0) << k.what << ", tested after showing";
    PlayerCharacter::RaiseMoved();
    EXPECT_EQ(player->caught, k.caught ? 2 : 0) << k.what << ", tested on the player's move";
  }
  EXPECT_TRUE(Dark(overFloor)) << "a permissive cell shows only over code 2";
}

TEST_F(DetectionZoneTest, ALeadingFixedCellTellsItsPartnerToBePassedOverInTheSamePass) {
  // A code-3 cell on row 1 at x = -2, open floor at x = 2.
  Track({".........", "..3......", ".........", ".........", "........."});
  auto partner = AddCell("Partner", 0, 2);
  auto behind = AddCell("Behind", 0, 3, partner);
  auto fixed = AddCell<FixedDetectionCell>("Fixed", 0, 1);
  zone->cells.Remove(fixed);
  zone->leadingCells.Add(fixed);
  fixed->partner = partner;
  for (const Ref<DetectionCell>& cell : {partner, behind, Ref<DetectionCell>(fixed)}) cell->logDetails = true;
  Step();

  PlayerAt(2, 1);
  Evaluate(2, 0);
  EXPECT_TRUE(Shown(fixed));
  EXPECT_FALSE(partner->forceSkip);
  EXPECT_TRUE(Shown(partner) && Shown(behind));
  PlayerCharacter::RaiseMoved();
  EXPECT_EQ(player->caught, 0) << "a fixed cell never catches";

  Evaluate(-2, 0);
  EXPECT_FALSE(fixed->active);
  EXPECT_TRUE(fixed->indicator->activeSelf()) << "a blocked fixed cell leaves its indicator as it was";
  EXPECT_TRUE(partner->forceSkip);
  EXPECT_TRUE(Dark(partner)) << "the partner is passed over in the pass that set it";
  EXPECT_TRUE(Shown(behind)) << "and the guard sees over it";

  zone->HideAll();
  EXPECT_TRUE(Dark(partner) && Dark(behind));
  EXPECT_TRUE(fixed->indicator->activeSelf()) << "hiding the zone leaves the leading cells";
  EXPECT_TRUE(log().Contains("Partner")) << "cells that log their details write lines";
}

TEST_F(DetectionZoneTest, ADisabledCellNoLongerHearsThePlayer) {
  Track(std::vector<std::string>(5, "........."));
  auto a = AddCell("A", 0, 1);
  auto b = AddCell("B", 0, 2, a);
  Step();
  PlayerAt(0, 2);
  Evaluate(0, 0);
  PlayerCharacter::RaiseMoved();
  ASSERT_EQ(player->caught, 2);

  zone->DisableAll();
  EXPECT_TRUE(Dark(a) && Dark(b)) << "the whole chain";
  PlayerCharacter::RaiseMoved();
  EXPECT_EQ(player->caught, 2);
  Evaluate(0, 0);
  EXPECT_EQ(player->caught, 3) << "a later evaluation shows it and tests the player once";
  PlayerCharacter::RaiseMoved();
  EXPECT_EQ(player->caught, 3);
}

TEST_F(DetectionZoneTest, ADestroyedCellNeitherHearsThePlayerNorBreaksItsZone) {
  Track(std::vector<std::string>(5, "........."));
  auto gone = AddCell("Gone", 0, 1);
  auto kept = AddCell("Kept", 1, 1);
  Step();
  PlayerAt(0, 1);
  Evaluate(0, 0);
  ASSERT_EQ(player->caught, 1);
  Object::Destroy(gone->gameObject());
  Step();
  PlayerCharacter::RaiseMoved();
  EXPECT_EQ(player->caught, 1);
  EXPECT_NO_THROW(Evaluate(0, 0));
  EXPECT_EQ(player->caught, 1);
  EXPECT_TRUE(Shown(kept)) << "the rest of the zone is still evaluated";
}

TEST_F(DetectionZoneTest, TheMarkerTurnsRandomlyWithoutReseedingTheGenerator) {
  const std::vector<float> yaws = {270, 90, 180, 0};
  for (int r = 0; r < 4; ++r) {
    Random::ScriptForTests({static_cast<double>(r)});
    auto cell = AddCell("Cell" + std::to_string(r), 0, 1);
    EXPECT_NEAR(cell->transform()->localEulerAngles().y, yaws.at(static_cast<std::size_t>(r)), 1e-3) << "draw " << r;
    EXPECT_TRUE(cell->indicator == cell->gameObject());
  }
  Random::InitState(1234);
  Random::Range(0, 4);
  const Random::State afterOneDraw = Random::state();
  Random::InitState(1234);
  AddCell("Unscripted", 0, 2);
  EXPECT_TRUE(Random::state() == afterOneDraw) << "waking a cell takes one draw and leaves the generator's sequence";
}

}  // namespace
