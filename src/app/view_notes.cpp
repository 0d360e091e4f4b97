/*
 * Turns the current player's state, the track and a few engine records into two results: reach
 * marks written into the view's cells, and one line of text. MarkReach judges the four cells
 * around the player with StepReach, and a refused step's text later reads those marks back from
 * the same view. MarkReach therefore has to run before Notice, on a view whose bounds and cells
 * are already set, or a bump gets only its general wording. Nothing is kept here between calls, so
 * a notice lasts as long as the condition behind it.
 */
#include "app/view_notes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/costume_view.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/persist/save_notice.h"
#include "engine/services/share_sheet.h"
#include "engine/tween/tween.h"
#include "entities/player/player_character.h"
#include "ui/navigator/screen_id.h"
#include "world/grid/grid_entity.h"
#include "world/track/track_manager.h"

namespace app {
namespace {

constexpr float kGapHeight = 990.0f;
constexpr float kGround = 0.0f;
constexpr float kStep = 4.5f;
// Small differences from tile to tile (a sunken or slightly raised tile) still read as their level.
constexpr float kLevelSlack = 0.25f;

struct CellOffset {
  int dx;
  int dz;
};
constexpr CellOffset kNeighbours[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// Rows run against z, since row 0 is the farthest ahead. With left -6, top 15 and 13 columns, cell
// (0, 12) is column 6, row 3, index 45. Off the map the result is null, so callers must test it.
ViewCell* CellAt(ViewModel& view, int x, int z) {
  const int column = x - view.left;
  const int row = view.top - z;
  if (column < 0 || column >= view.columns || row < 0 || row >= view.rows) return nullptr;
  return &view.cells.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(view.columns) +
                        static_cast<std::size_t>(column));
}

bool IsMoving(const CharacterBase& c) { return c.isStepping || c.isDashing; }

// The cell a refused step hops toward, while its bump runs: the body leans from its cell toward it.
std::optional<CellOffset> BumpDirection(PlayerCharacter& player) {
  // A real step or dash also carries the body off its cell, so it is ruled out before the lean is
  // read as a bump.
  if (IsMoving(player) || player.body == nullptr || !engine::tween::IsTweening(player.body)) return std::nullopt;
  const engine::Vector3 cell = PlayerCharacter::CurrentCell();
  const engine::Vector3 at = player.body->transform()->position();
  const engine::Vector3 centre = GridEntity::CellToWorld(cell.x, cell.y, cell.z);
  const float dx = at.x - centre.x;
  const float dz = at.z - centre.z;
  // Below half a unit on both axes the direction is too weak to name, so the bump text is absent
  // at the very start and end of the hop.
  constexpr float kLean = 0.5f;
  if (std::fabs(dx) < kLean && std::fabs(dz) < kLean) return std::nullopt;
  // The larger lean wins and a tie goes to z: (0.8, -0.6) gives (1, 0), while (0.7, -0.7) gives
  // (0, -1).
  if (std::fabs(dx) > std::fabs(dz)) return CellOffset{dx > 0 ? 1 : -1, 0};
  return CellOffset{0, dz > 0 ? 1 : -1};
}

std::string RunEnd(const GameState& state) {
  if (!state.over) return "";
  switch (static_cast<ScreenId>(state.screen)) {
    case ScreenId::LevelComplete: return "Level complete: you reached the goal.";
    case ScreenId::RunResults:
    case ScreenId::FirstRunEnd: return "Run over: caught by a guard.";
    case ScreenId::Continue: return "Run over: caught by a guard. Watch a video to continue?";
    default: return "";
  }
}

std::string ChargeNotice(PlayerCharacter& player) {
  if (player.charging) return "CHARGED: an arrow aims, releasing space dashes up to two cells.";
  if (!engine::Input::GetMouseButton(0) || !player.swipeArmed || !player.pressEffectStarted) return "";
  const float held = engine::Time::realtimeSinceStartup() - player.pressTime;
  // Tenths of the charge, rounded down: 0.7 s held of a 2 s charge is 3.5, so three marks and
  // seven dots. The clamp keeps both string lengths from going negative when the press outlasts
  // the charge time.
  const int filled = std::clamp(static_cast<int>(held / player.chargeTime * 10.0f), 0, 10);
  return "Charging [" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(10 - filled), '.') + "] hold space for " +
         std::to_string(static_cast<int>(player.chargeTime)) + " s";
}

std::string BumpNotice(PlayerCharacter& player, const ViewModel& view) {
  const std::optional<CellOffset> toward = BumpDirection(player);
  if (!toward) return "";
  const engine::Vector3 cell = PlayerCharacter::CurrentCell();
  const int x = static_cast<int>(std::lround(cell.x)) + toward->dx;
  const int z = static_cast<int>(std::lround(cell.z)) + toward->dz;
  const int column = x - view.left;
  const int row = view.top - z;
  // Stays Unknown when the refused cell lies off the map, which leads to the general text below,
  // as a cell marked Open does.
  Reach reach = Reach::Unknown;
  if (column >= 0 && column < view.columns && row >= 0 && row < view.rows) reach = view.At(column, row).reach;
  switch (reach) {
    case Reach::TooHigh: return "Bump! That cell is too high to step up to.";
    case Reach::Gap: return "Bump! There is no floor there.";
    case Reach::Closed: return "Bump! That cell is blocked.";
    default: return "Bump! You cannot go there.";
  }
}

// The game tints the screen while time runs slow; the map says so, as everything on it moves slower.
std::string SlowMotionNotice() {
  const float scale = engine::Time::timeScale();
  if (scale >= 1.0f) return "";
  return "Slow motion: time runs at " + std::to_string(static_cast<int>(std::nearbyint(scale * 100.0f))) + "%";
}

}  // namespace

engine::Vector3 ShownPosition(GridActor& actor) {
  if (actor.kind == ActorKind::Player)
    if (auto* character = dynamic_cast<CharacterBase*>(&actor); character != nullptr && IsMoving(*character))
      return GridEntity::CellToWorld(character->targetCell.x, character->targetCell.y, character->targetCell.z);
  return actor.transform()->position();
}

// The gap test comes first, so a blocked cell without floor reads as Gap. A rise equal to the
// limit is already refused: with a limit of 4.5, going from 4.5 to 9 is TooHigh, while going down
// to 0 is Open.
Reach StepReach(int code, float height, float from, float maxStepUp) {
  if (height > kGapHeight) return Reach::Gap;
  if (code == -1 || code == -2) return Reach::Closed;
  return height - from >= maxStepUp ? Reach::TooHigh : Reach::Open;
}

// The slack is taken off before rounding up, so 4.7 is still level 1 and 5 is level 2. Around the
// ground, -0.2 reads as 0 and -0.3 as -1.
int FloorLevel(float height) {
  const float rise = height - kGround;
  if (rise < -kLevelSlack) return -1;
  if (rise <= kLevelSlack) return 0;
  return static_cast<int>(std::ceil((rise - kLevelSlack) / kStep));
}

void MarkReach(ViewModel& view, TrackManager& track) {
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr || player->body == nullptr) return;
  // A step under way is judged from where it lands, as the next step will be.
  const bool moving = IsMoving(*player);
  const engine::Vector3 cell = moving ? player->targetCell : PlayerCharacter::CurrentCell();
  const int x = static_cast<int>(std::lround(cell.x));
  const int z = static_cast<int>(std::lround(cell.z));
  // In mid-move the body's height belongs to neither cell, so the landing cell's floor is used; at
  // rest the body's own height counts.
  const float from = moving ? track.GetHeight(x, 0, z) : player->body->transform()->position().y;
  for (const CellOffset& n : kNeighbours)
    if (ViewCell* target = CellAt(view, x + n.dx, z + n.dz))
      target->reach = StepReach(track.GetCellCode(x + n.dx, 0, z + n.dz), track.GetHeight(x + n.dx, 0, z + n.dz), from,
                                player->maxStepUp);
}

namespace {

// The platform has no share sheet: the player is told where the shared picture went, for a while.
std::string ShareNotice() {
  constexpr float kShownSeconds = 10.0f;
  const std::vector<engine::SharedItem>& shared = engine::ShareSheet::Shared();
  // The empty test must stay first, because back() on an empty list is undefined.
  if (shared.empty() || engine::Time::realtimeSinceStartup() - shared.back().sharedAt > kShownSeconds) return "";
  const engine::SharedItem& last = shared.back();
  if (last.imagePath.empty()) return "Shared: " + last.message;
  return "Your result picture is in " + last.imagePath +
         (last.messagePath.empty() ? "" : ", its message beside it in " + last.messagePath);
}

}  // namespace

// The first text that is not empty wins, so the order of the checks is the priority: a save
// failure hides everything else, and slow motion shows only when nothing else does.
std::string Notice(const GameState& state, const ViewModel& view) {
  if (const auto failure = engine::LastSaveFailure())
    return "Saving failed, play goes on: " + failure->reason;
  if (std::string shared = ShareNotice(); !shared.empty()) return shared;
  if (std::string end = RunEnd(state); !end.empty()) return end;
  // The copy the draw shows has no text of its own, and the top line is cut short on a narrow terminal.
  if (std::string prize = PrizeLine(state.screen); !prize.empty()) return prize;
  // The texts above need no player and can show without one; those below dereference it.
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) return "";
  if (std::string charge = ChargeNotice(*player); !charge.empty()) return charge;
  if (std::string bump = BumpNotice(*player, view); !bump.empty()) return bump;
  return SlowMotionNotice();
}

}  // namespace app
