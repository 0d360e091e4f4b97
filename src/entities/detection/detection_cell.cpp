/*
 * Decides which grid cells a guard sees and catches the player on them. Link measures a cell's
 * offset from its zone and PlaceAt turns that into a grid cell; both must come before Evaluate.
 * Evaluate reads the ground there, then hides the cell, passes over it or shows it. The player is
 * tested when a cell is shown and again on each move heard, against the position and active flag
 * left by the last evaluation.
 */
#include "entities/detection/detection_cell.h"

#include <cmath>

#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "entities/detection/detection_zone.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

namespace {

// A missing child is passed over, so its siblings are still reached.
template <class F>
void ForEachChild(const engine::List<engine::Ref<DetectionCell>>& children, F&& fn) {
  for (const engine::Ref<DetectionCell>& child : children)
    if (child != nullptr) fn(*child);
}

}  // namespace

void DetectionCell::Awake() {
  if (indicator == nullptr) indicator = gameObject();
  // Only the marker's look varies. The shared generator is left as it is: reseeding it from the clock
  // here would make every later draw of the run unrepeatable.
  const int r = engine::Random::Range(0, 4);
  static constexpr float kTurns[] = {-90.0f, 90.0f, 180.0f};
  // A draw of 3 has no entry in the table and leaves the rotation as it is.
  if (r >= 0 && r < 3) transform()->set_localRotation(engine::Quaternion::Euler(0, kTurns[r], 0));
}

void DetectionCell::Start() { PlayerCharacter::AddMovedHandler(this, &DetectionCell::OnPlayerMoved); }

void DetectionCell::Link(const engine::Ref<DetectionZone>& owner) {
  zone = owner;
  const engine::Vector3 local = transform()->localPosition();
  // Rounding gives a whole offset even when the marker stands slightly off its cell's centre.
  localX = engine::Mathf::RoundToInt(local.x / CellSize.x);
  localZ = engine::Mathf::RoundToInt(local.z / CellSize.z);
  ForEachChild(children, [&](DetectionCell& child) { child.Link(owner); });
}

void DetectionCell::PlaceAt(int x, int y, int z) {
  // The offsets of a zone facing +z, turned with the zone: (fx, fz) is its forward on the grid.
  const int fx = engine::Mathf::RoundToInt(zone->facing.x);
  const int fz = engine::Mathf::RoundToInt(zone->facing.y);
  // An offset of (1, 2) lands on x + 1, z + 2 for a guard facing +z, and on x + 2, z - 1 for one
  // facing +x.
  cellX = x + fz * localX + fx * localZ;
  cellY = y;
  cellZ = z - fx * localX + fz * localZ;
  ForEachChild(children, [&](DetectionCell& child) { child.PlaceAt(x, y, z); });
}

engine::Ref<TrackManager> DetectionCell::Track() {
  if (track == nullptr) track = TrackManager::Instance();
  return track;
}

// Must run before the blocked and skipped tests and before ShowOnGround, which use the two heights
// stored here.
int DetectionCell::ReadGround(float height) {
  zoneHeight = height;
  groundHeight = Track()->GetHeight(cellX, cellY, cellZ);
  return Track()->GetCellCode(cellX, cellY, cellZ);
}

void DetectionCell::ShowOnGround() {
  const engine::Vector3 p = transform()->position();
  transform()->set_position(engine::Vector3(p.x, groundHeight + indicatorLift, p.z));
  indicator->SetActive(true);
  active = true;
}

void DetectionCell::Evaluate(float height) {
  if (logDetails) engine::Debug::LogError(Name() + ": evaluating detection cell");
  const int code = ReadGround(height);
  // Blocked is tested first, so it wins over both a skip and forceSkip, and nothing behind this
  // cell is evaluated.
  if (IsBlocked(code, groundHeight)) {
    Hide();
    active = false;
    if (logDetails) engine::Debug::Log(Name() + ": line of sight blocked");
    return;
  }
  if (IsSkipped(code, groundHeight) || forceSkip) {
    Skip(height);
    return;
  }
  // The cell must be active before the test, since PlayerOnCell answers none for an inactive one.
  ShowOnGround();
  TestPlayer();
  ForEachChild(children, [&](DetectionCell& child) { child.Evaluate(height); });
}

bool DetectionCell::IsBlocked(int code, float ground) {
  if (code == -2 || code == 1) return true;
  // For a guard at height 5, ground at 0.4 is 4.6 away and blocks, while ground at 0.5 is exactly
  // 4.5 away and does not.
  return std::fabs(zoneHeight - ground) > maxHeightGap;
}

bool DetectionCell::IsSkipped(int code, float ground) {
  if (code == 3) return true;
  return zoneHeight - ground > maxHeightGap;
}

// The whole chain goes inactive but keeps hearing moves; TestPlayer then finds no player on it
// until an evaluation shows it again.
void DetectionCell::Hide() {
  indicator->SetActive(false);
  active = false;
  if (logDetails) engine::Debug::Log(Name() + ": hidden");
  ForEachChild(children, [](DetectionCell& child) { child.Hide(); });
}

void DetectionCell::Skip(float height) {
  if (logDetails) engine::Debug::LogError(Name() + ": passed over");
  active = false;
  indicator->SetActive(false);
  // The children get the guard's own height, not this cell's ground, so each is judged as seen
  // from the guard.
  ForEachChild(children, [&](DetectionCell& child) { child.Evaluate(height); });
}

void DetectionCell::Disable() {
  // Start is what adds this handler, so evaluating the cell again later does not bring move tests
  // back.
  PlayerCharacter::RemoveMovedHandler(this, &DetectionCell::OnPlayerMoved);
  indicator->SetActive(false);
  if (logDetails) engine::Debug::Log(Name() + ": disabled");
  active = false;
  ForEachChild(children, [](DetectionCell& child) { child.Disable(); });
}

engine::Ref<PlayerCharacter> DetectionCell::PlayerOnCell() {
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) return nullptr;
  const engine::Vector3 c = player->UpdateCell();
  if (logDetails)
    engine::Debug::Log(Name() + ": testing the player, cell " + std::to_string(cellX) + ", " + std::to_string(cellZ) +
                       ", player on (" + std::to_string(engine::CastToInt(c.x)) + ", " +
                       std::to_string(engine::CastToInt(c.y)) + ", " + std::to_string(engine::CastToInt(c.z)) +
                       "), active " + (active ? "true" : "false"));
  // Height is not compared: a player on the covered column is on the cell.
  if (engine::CastToInt(c.x) != cellX || engine::CastToInt(c.z) != cellZ || !active) return nullptr;
  return player;
}

bool DetectionCell::ShieldedByStealth(PlayerCharacter& player) {
  // The boost protects only between steps, whereas the cloak below also covers a player in
  // mid-step.
  if (player.boostStealth == 2 && !player.IsStepping()) return true;
  // AddCloakSource sets this 2, and it stays until RemoveCloakSource drops the last source.
  return player.cloakStealth == 2;
}

void DetectionCell::TestPlayer() {
  engine::Ref<PlayerCharacter> player = PlayerOnCell();
  if (player == nullptr) return;
  if (player->hideState == 2 || ShieldedByStealth(*player)) return;
  player->Caught();
}

std::string DetectionCell::Name() const { return gameObject()->name(); }

void DetectionCell::Describe(engine::TypeBuilder<DetectionCell>& t) {
  t.Field("logDetails", &DetectionCell::logDetails)
      .Field("children", &DetectionCell::children)
      .Field("indicator", &DetectionCell::indicator);
}
