#include "run/checks/track_content_check_actors.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "engine/object/type_info.h"
#include "entities/guards/enemy_character.h"
#include "entities/guards/lookout_enemy.h"
#include "entities/guards/path_follower_enemy.h"
#include "entities/guards/restricted_enemy.h"
#include "entities/player/player_character.h"
#include "world/gates/start_gate.h"
#include "world/grid/entity.h"
#include "world/grid/grid_actor.h"
#include "world/grid/grid_entity.h"
#include "world/track/chunk_text.h"
#include "world/track/track_chunk.h"

using engine::ContentIssue;
using engine::Ref;

namespace track_check {

namespace {

constexpr int kHalf = ChunkText::Width / 2;
// Tiles stand one cell below the walking surface, which the chunk's lookups put back.
constexpr float kTileHeight = 0.0f;
constexpr float kNoTileHeight = TrackChunk::NoTile + 9.0f;
// Movers treat anything higher as a gap.
constexpr float kGapHeight = 990.0f;
// The props that pattern values 4 and 5 stand on their slab: a crate (blocked) and a hedge (a hide spot).
constexpr int kCrateCode = -1;
constexpr int kHedgeCode = 3;
// The route search never opens a node costing more than 300, at 10 a step with the start counted as one,
// plus 10 for every cell still between the node and the goal: a route has at most 29 steps.
constexpr int kMaxRouteSteps = 29;

struct Spot {
  int x = 0;
  int level = 0;
  int row = 0;
  bool operator<(const Spot& o) const { return std::pair(x, row) < std::pair(o.x, o.row); }
  bool SameCell(const Spot& o) const { return x == o.x && row == o.row; }
};

std::string Text(const Spot& s) { return "column " + std::to_string(s.x) + ", row " + std::to_string(s.row); }

std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

int GroundLevel(float height) { return GridEntity::RoundToCell(height, GridEntity::InverseCellSize.y); }

Spot SpotOf(const Ref<TrackChunk>& chunk, const engine::Component& thing) {
  const engine::Vector3 cell = chunk->RelativeCell(thing.transform()->position());
  return {static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z)};
}

bool Inside(const CellTable& cells, const Spot& s) {
  return s.x >= -kHalf && s.x <= kHalf && s.row >= 0 && s.row < cells.rows;
}

// A block's code lands on open floor and on a kind-two cell; any other code stays, as in the chunk build.
void ApplyBlock(int& code, int kind) {
  if (code == 0 || code == 2) code = kind;
}

// Whether the guard's path finding reaches `to` from `from` over the chunk alone: cells the guard may enter,
// each lower than its climb limit above the height it starts from, within the search bound.
using Walkable = std::function<bool(int)>;

bool Reachable(const CellTable& cells, const Walkable& walkable, float maxStepUp, const Spot& from, const Spot& to) {
  if (from.SameCell(to)) return true;
  const float start = cells.Height(from.x, from.row);
  std::set<Spot> seen{from};
  std::deque<std::pair<Spot, int>> open{{from, 0}};
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!open.empty()) {
    const auto [at, steps] = open.front();
    open.pop_front();
    if (steps == kMaxRouteSteps) continue;
    for (const auto& step : kSteps) {
      const Spot next{at.x + step[0], 0, at.row + step[1]};
      if (seen.count(next)) continue;
      if (!walkable(cells.Code(next.x, next.row))) continue;
      if (!(cells.Height(next.x, next.row) - start < maxStepUp)) continue;
      if (next.SameCell(to)) return true;
      seen.insert(next);
      open.emplace_back(next, steps + 1);
    }
  }
  return false;
}

void CheckPatrol(const Ref<TrackChunk>& chunk, const CellTable& cells, EnemyCharacter& guard, const ChunkSite& site,
                 std::vector<ContentIssue>& issues) {
  const std::string path = site.path + "/" + guard.gameObject()->name();
  struct Stop {
    int index;
    Spot spot;
    std::string name;
  };
  std::vector<Stop> stops;
  for (int i = 0; i < guard.waypoints.Count(); ++i) {
    const std::string field = "waypoints[" + std::to_string(i) + "]";
    const Ref<PatrolWaypoint>& waypoint = guard.waypoints[i];
    if (waypoint == nullptr) {
      issues.push_back({site.file, path, field, "missing waypoint; the guard drops it with an error when it starts"});
      continue;
    }
    const Stop stop{i, SpotOf(chunk, *waypoint), waypoint->gameObject()->name()};
    // A route ends on the ground's level of its last cell; a waypoint off that level is never arrived at.
    // Over a gap there is no ground to stand at: the route (or the warp) reports it.
    const float height = cells.Height(stop.spot.x, stop.spot.row);
    const int ground = GroundLevel(height);
    if (Inside(cells, stop.spot) && height <= kGapHeight && stop.spot.level != ground) {
      issues.push_back({site.file, path, field,
                        "waypoint '" + stop.name + "' stands at height level " + std::to_string(stop.spot.level) +
                            ", but the ground at " + Text(stop.spot) + " is at level " + std::to_string(ground) +
                            ", so the guard never arrives"});
      continue;
    }
    stops.push_back(stop);
  }
  if (stops.empty()) return;  // a guard at its post

  // The legs the patrol walks: from the guard's own cell through the list, then back along it or round.
  std::vector<std::pair<Spot, const Stop*>> legs;
  Spot from = SpotOf(chunk, guard);
  for (const Stop& stop : stops) {
    legs.emplace_back(from, &stop);
    from = stop.spot;
  }
  if (stops.size() > 1) {
    if (guard.reverseAtEnd)
      for (std::size_t k = stops.size() - 1; k > 0; --k) legs.emplace_back(stops.at(k).spot, &stops.at(k - 1));
    else legs.emplace_back(stops.back().spot, &stops.front());
  }
  // A path follower warps onto each waypoint: the cells between never count, its landing cell does.
  if (dynamic_cast<PathFollowerEnemy*>(&guard) != nullptr) {
    for (const Stop& stop : stops) {
      const int code = cells.Code(stop.spot.x, stop.spot.row);
      const bool gap = cells.Height(stop.spot.x, stop.spot.row) > kGapHeight;
      if (guard.IsWalkable(code) && !gap) continue;
      issues.push_back({site.file, path, "waypoints[" + std::to_string(stop.index) + "]",
                        "waypoint '" + stop.name + "' at " + Text(stop.spot) +
                            (gap ? " is over a gap" : " is a cell of code " + std::to_string(code)) +
                            ", where this guard cannot warp"});
    }
    return;
  }
  const Walkable walkable = [&guard](int code) { return guard.IsWalkable(code); };
  std::set<int> reported;
  bool walked = true;
  for (const auto& [start, stop] : legs) {
    if (Reachable(cells, walkable, guard.maxStepUp, start, stop->spot)) continue;
    walked = false;
    if (!reported.insert(stop->index).second) continue;
    issues.push_back({site.file, path, "waypoints[" + std::to_string(stop->index) + "]",
                      "no route from " + Text(start) + " to waypoint '" + stop->name + "' at " + Text(stop->spot) +
                          " within " + std::to_string(kMaxRouteSteps) +
                          " steps over the chunk's cells this guard may enter (a rise of " + Decimal(guard.maxStepUp) +
                          " or more is a wall)"});
  }
  if (walked && dynamic_cast<RestrictedEnemy*>(&guard) != nullptr) {
    // The kind exists to walk the hide spots; a patrol over open floor alone wants a plain guard.
    const Walkable openFloor = [](int code) { return code == 0; };
    bool needsCover = false;
    for (const auto& [start, stop] : legs)
      needsCover = needsCover || !Reachable(cells, openFloor, guard.maxStepUp, start, stop->spot);
    if (!needsCover)
      issues.push_back({site.file, path, "waypoints",
                        "a restricted guard whose patrol needs no cell of code 2: a plain guard walks it the same"});
  }
}

// A lookout turns its head to its target every frame; without either it stands blind.
void CheckLookout(const LookoutEnemy& lookout, const ChunkSite& site, std::vector<ContentIssue>& issues) {
  const std::string path = site.path + "/" + lookout.gameObject()->name();
  if (lookout.head == nullptr) issues.push_back({site.file, path, "head", "a lookout needs a head to turn"});
  if (lookout.lookTarget == nullptr)
    issues.push_back({site.file, path, "lookTarget", "a lookout needs a target to look at"});
}

// The first column of the gate's row that the player could cross beside it; none when the row is closed.
std::optional<int> OpenBeside(const CellTable& cells, const std::vector<Spot>& gates, const Spot& gate) {
  for (int x = -kHalf; x <= kHalf; ++x) {
    if (x == gate.x) continue;
    bool gated = false;
    for (const Spot& other : gates) gated = gated || (other.x == x && other.row == gate.row);
    if (gated) continue;
    const int code = cells.Code(x, gate.row);
    if (code == -1 || code == -2 || cells.Height(x, gate.row) > kGapHeight) continue;
    return x;
  }
  return std::nullopt;
}

// The types a player collects by walking into them, by registered name so kinds added later are known by
// their name alone; a type counts when it or one of its bases is listed.
constexpr std::string_view kPickupTypes[] = {"PickupBase", "GoalPickup", "PowerUpPickup"};

bool IsPickup(const engine::TypeInfo& type) {
  for (const engine::TypeInfo* t = &type; t != nullptr; t = t->base)
    for (const std::string_view name : kPickupTypes)
      if (t->name == name) return true;
  return false;
}

// Why the player cannot reach a pickup at `spot`, with the cell codes and heights its moves go by; none
// when the cell can be entered.
std::optional<std::string> Unreachable(const CellTable& cells, const Spot& spot) {
  if (!Inside(cells, spot)) return "it stands outside its chunk, at " + Text(spot);
  const int code = cells.Code(spot.x, spot.row);
  if (!PlayerCharacter::Enters(code))
    return "it stands on a blocked cell (code " + std::to_string(code) + ") at " + Text(spot);
  if (cells.Height(spot.x, spot.row) > kGapHeight) return "it stands over a gap at " + Text(spot);
  return std::nullopt;
}

void CheckPickups(const Ref<TrackChunk>& chunk, const CellTable& cells, const ChunkSite& site,
                  std::vector<ContentIssue>& issues) {
  for (const auto& entity : chunk->GetComponentsInChildren<Entity>(true)) {
    if (!IsPickup(entity->GetType())) continue;
    if (const std::optional<std::string> why = Unreachable(cells, SpotOf(chunk, *entity)))
      issues.push_back({site.file, site.path + "/" + entity->gameObject()->name(), "position",
                        "the player cannot reach this " + entity->GetType().name + ": " + *why});
  }
}

std::vector<Spot> GateSpots(const Ref<TrackChunk>& chunk, const std::vector<Ref<StartGate>>& gates) {
  std::vector<Spot> spots;
  for (const auto& gate : gates) spots.push_back(SpotOf(chunk, *gate));
  return spots;
}

}  // namespace

int CellTable::Code(int x, int row) const {
  if (x < -kHalf || x > kHalf || row < 0 || row >= rows) return TrackChunk::OutsideCode;
  return codes.at(static_cast<std::size_t>(TrackChunk::CellIndex(x, row)));
}

float CellTable::Height(int x, int row) const {
  if (x < -kHalf || x > kHalf || row < 0 || row >= rows) return TrackChunk::OutsideHeight;
  return heights.at(static_cast<std::size_t>(TrackChunk::CellIndex(x, row)));
}

CellTable BuildCellTable(const engine::List<std::string>& patternText) {
  CellTable table;
  const ChunkLayout layout = ChunkText::Parse(patternText);
  if (!layout.ok()) return table;
  table.rows = layout.rows;
  const auto size = static_cast<std::size_t>(layout.rows * ChunkText::Width);
  table.codes.assign(size, 0);
  table.heights.assign(size, kNoTileHeight);
  auto index = [](int column, int row) { return static_cast<std::size_t>(TrackChunk::CellIndex(column - kHalf, row)); };
  for (const ChunkMark& mark : layout.marks) {
    const std::size_t i = index(mark.column, mark.row);
    switch (mark.kind) {
      case ChunkMarkKind::Block: ApplyBlock(table.codes.at(i), mark.blockKind); break;
      case ChunkMarkKind::Height: table.heights.at(i) += mark.offset; break;
      case ChunkMarkKind::Sunken: table.heights.at(i) -= 1.0f; break;
    }
  }
  for (int column = 0; column < ChunkText::Width; ++column) {
    for (int row = 0; row < layout.rows; ++row) {
      const int value = layout.columns.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
      const std::size_t i = index(column, row);
      if (value == 0 || (value >= 2 && value <= 5)) table.heights.at(i) += kTileHeight - kNoTileHeight;
      if (value == 4) ApplyBlock(table.codes.at(i), kCrateCode);
      if (value == 5) ApplyBlock(table.codes.at(i), kHedgeCode);
    }
  }
  return table;
}

void CheckActors(const Ref<TrackChunk>& chunk, const CellTable& cells, const ChunkSite& site,
                 std::vector<ContentIssue>& issues) {
  const std::vector<Ref<StartGate>> gates = chunk->GetComponentsInChildren<StartGate>(true);
  const std::vector<Spot> gateSpots = GateSpots(chunk, gates);
  // Gates mark their cells as start-gate cells, which no guard enters.
  CellTable withGates = cells;
  for (const Spot& spot : gateSpots)
    if (Inside(cells, spot)) withGates.codes.at(static_cast<std::size_t>(TrackChunk::CellIndex(spot.x, spot.row))) = -3;
  for (const auto& guard : chunk->GetComponentsInChildren<EnemyCharacter>(true)) {
    CheckPatrol(chunk, withGates, *guard, site, issues);
    if (auto lookout = guard.As<LookoutEnemy>(); lookout != nullptr) CheckLookout(*lookout, site, issues);
  }

  for (std::size_t g = 0; g < gates.size(); ++g) {
    const std::string path = site.path + "/" + gates.at(g)->gameObject()->name();
    const Spot& spot = gateSpots.at(g);
    if (gates.at(g)->kind != ActorKind::StartGate)
      issues.push_back({site.file, path, "kind",
                        "a start gate needs actor kind " + std::to_string(ActorKind::StartGate) +
                            ", the only kind a move takes as a gate"});
    if (!Inside(cells, spot)) {
      issues.push_back({site.file, path, "position", "the gate stands outside its chunk, at " + Text(spot)});
      continue;
    }
    if (const std::optional<int> open = OpenBeside(cells, gateSpots, spot))
      issues.push_back({site.file, path, "group",
                        "the player can walk around the gate through column " + std::to_string(*open) + " of row " +
                            std::to_string(spot.row) + ": put a gate of its group there or close the cell"});
  }
  CheckPickups(chunk, cells, site, issues);
}

bool HoldsStartGate(const Ref<TrackChunk>& chunk, const CellTable& cells) {
  const std::vector<Ref<StartGate>> gates = chunk->GetComponentsInChildren<StartGate>(true);
  const std::vector<Spot> spots = GateSpots(chunk, gates);
  for (std::size_t g = 0; g < gates.size(); ++g)
    if (gates.at(g)->kind == ActorKind::StartGate && Inside(cells, spots.at(g)) &&
        !OpenBeside(cells, spots, spots.at(g)))
      return true;
  return false;
}

int GuardCount(const Ref<TrackChunk>& chunk) {
  return static_cast<int>(chunk->GetComponentsInChildren<EnemyCharacter>(true).size());
}

}  // namespace track_check
