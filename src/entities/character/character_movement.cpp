// The cell moves of CharacterBase: the turn, the command codes, the one-cell step, the dash with its
// reach, the bump of a refused move, the warp, and what follows a finished move.
#include "core/audio/sound_manager.h"
#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "entities/character/character_base.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/guards/enemy_character.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

namespace tween = engine::tween;
using engine::CastToInt;
using engine::Ref;
using engine::Vector3;

namespace {

// Heights above this are a gap in the floor.
constexpr float kGapHeight = 990.0f;

// The result is dereferenced directly, so the moves in this file need a live track manager.
TrackManager& Track() { return *TrackManager::Instance(); }

int CodeAt(Vector3 cell) { return Track().GetCellCode(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z)); }
float HeightAt(Vector3 cell) { return Track().GetHeight(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z)); }
Vector3 GridPoint(Vector3 cell) { return GridEntity::CellToWorld(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z)); }

void PlaySound(const Ref<engine::AudioClip>& clip) {
  if (clip == nullptr) return;
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}

Vector3 Offset(int dx, int dy, int dz) {
  return Vector3(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz));
}

}  // namespace

// dz takes precedence over dx, so (1, 0, 1) faces 0 degrees; whatever matches no test, left
// included, gets 270. With the default stepDuration and a factor of 1, the short turn takes 0.4 s.
// The returned tween id lets the caller cancel the turn.
int CharacterBase::TurnTo(bool fullDuration, int dx, int /*dy*/, int dz) {
  float angle = 270.0f;
  if (dz >= 1) angle = 0.0f;
  else if (dz <= -1) angle = 180.0f;
  else if (dx >= 1) angle = 90.0f;
  const float duration = stepDuration * DurationFactor() * (fullDuration ? 1.0f : 0.8f);
  Ref<CharacterBase> self(this);
  return tween::RotateY(body, angle, duration)
      .SetOnComplete([self] {
        if (self != nullptr) self->RefreshDetectionZone();
      })
      .Id();
}

int CharacterBase::TurnTo(Vector3 direction) {
  return TurnTo(false, CastToInt(direction.x), CastToInt(direction.y), CastToInt(direction.z));
}

// A turn's code is the matching step's code plus 10. Unknown codes are ignored.
void CharacterBase::RunCommand(int command) {
  switch (command) {
    case 1: MoveForward(); break;
    case 2: MoveBack(); break;
    case 3: MoveLeft(); break;
    case 4: MoveRight(); break;
    case 11: TurnTo(0, 0, 1); break;
    case 12: TurnTo(0, 0, -1); break;
    case 13: TurnTo(-1, 0, 0); break;
    case 14: TurnTo(1, 0, 0); break;
    default: break;
  }
}

void CharacterBase::Move(Vector3 direction) {
  Step(CastToInt(direction.x), CastToInt(direction.y), CastToInt(direction.z));
}

void CharacterBase::Step(int dx, int dy, int dz) { StepToward(dx, dy, dz, false); }

// Starts a move only when body is idle; the cell's code, height and occupant then choose between a
// bump, an interaction and a plain step.
void CharacterBase::StepToward(int dx, int dy, int dz, bool includePlayer) {
  if (!tween::IsTweening(body)) {
    targetCell = UpdateCell() + Offset(dx, dy, dz);
    const int code = CodeAt(targetCell);
    // Only the rise is limited: from y 0 a cell at 4.4 is accepted and one at 4.5 refused with the
    // default maxStepUp, while a drop of any depth passes.
    if (IsWalkable(code) && maxStepUp > HeightAt(targetCell) - body->transform()->position().y) {
      if (Ref<GridActor> entity = Track().EntityAt(targetCell, includePlayer); entity != nullptr)
        InteractWith(entity, dx, dy, dz, code);
      else
        StepTo(dx, dy, dz, code);
    } else {
      TweenMove(dx, dy, dz);
    }
  } else if (swipeArmed) {
    // A fresh press while the previous move still runs: remembered for when it completes.
    bufferedMove = Offset(dx, dy, dz);
  }
  // Cleared on every path, so one press fills the queue at most once.
  swipeArmed = false;
}

void CharacterBase::StepTo(int dx, int dy, int dz, int cellCode) { BeginCellMove(dx, dy, dz, cellCode, false); }

void CharacterBase::StepMove(int dx, int dy, int dz, int cellCode) { BeginCellMove(dx, dy, dz, cellCode, true); }

// Does not test the cell itself: callers must already have accepted its code and height. The
// tweens' callbacks test self because the character may be destroyed before they run.
void CharacterBase::BeginCellMove(int dx, int dy, int dz, int cellCode, bool dashed) {
  // A reset still pending from the previous move would otherwise clear the motion flags in the
  // middle of this one.
  CancelInvoke("ResetMotionStates");
  TurnTo(dx, dy, dz);
  const Vector3 target = UpdateCell() + Offset(dx, dy, dz);
  bufferedMove = Vector3::zero();
  const float height = HeightAt(target);
  const Vector3 grid = GridPoint(target);
  const Vector3 point(grid.x, height, grid.z);
  // Long falls take proportionally longer, while level moves and climbs count as 1. A fall of
  // three cell heights gives 3, so at s = 0.5 the slide lasts 0.5 * 3 * 0.8 = 1.2 s.
  const float drop = engine::Mathf::Max(1.0f, (body->transform()->position().y - height) / GridEntity::CellSize.y);
  if (dashed) PlaySound(dashClip);
  isStepping = true;
  // Read before chainedStep is set below, so it reflects an earlier move. A chained move skips the
  // settle hold: at s = 0.5 on level ground it completes after 0.4 s, an unchained one after 0.4 +
  // 0.1 s.
  const bool chained = chainedStep;
  if (!dashed && chained) isChainStepping = true;
  const float s = stepDuration * DurationFactor();
  Ref<CharacterBase> self(this);
  auto move = tween::Move(body, point, s * drop * 0.8f);
  if (chained) {
    move.SetOnComplete([self] {
      if (self != nullptr) self->CompleteMove();
    });
  } else {
    // The settle hold: a tween to where the body already is, so it still counts as moving.
    move.SetOnComplete([self, s, drop] {
      if (self == nullptr) return;
      tween::Move(self->body, self->body->transform()->position(), s * drop * 0.2f).SetOnComplete([self] {
        if (self != nullptr) self->CompleteMove();
      });
    });
  }
  // Both calls come as the slide begins, not when body arrives.
  if (dashed) PerformAction(dx, dy, dz, cellCode, chained, true);
  else OnLanded(dx, dy, dz, cellCode, chained);
  if (!Moved.Empty()) RaiseMoved(point, s * drop);
  if (dashed ? chargePermission : queuePermission) chainedStep = true;
  // A timed reset beside the one in CompleteMove. It also clears the flags when a queued move is
  // refused, since a bump neither cancels this call nor resets them. The name must match the one
  // given to CancelInvoke.
  Invoke("ResetMotionStates", stepDuration * DurationFactor() + 0.1f);
}

void CharacterBase::TryMove(Vector3 direction) {
  TryMove(CastToInt(direction.x), CastToInt(direction.y), CastToInt(direction.z));
}

void CharacterBase::TryMove(int dx, int dy, int dz) {
  const Vector3 offset = MeasureDash(dx * dashLength, dy, dz * dashLength);
  // The offset is also zero when the own cell passes but the first cell ahead stops the dash.
  if (engine::ExactlyEquals(offset, Vector3::zero())) {
    TweenMove(dx, dy, dz);
    return;
  }
  isDashing = true;
  if (tween::IsTweening(body)) {
    // The queue holds the one-cell direction, not the measured offset, so CompleteMove hands it to
    // Move as a single step.
    if (swipeArmed) bufferedMove = Offset(dx, dy, dz);
    swipeArmed = false;
    return;
  }
  const Vector3 cell = UpdateCell();
  targetCell = cell + offset;
  // Everything on the cells passed over is met with a step in place, before the dash's own step.
  for (const Ref<GridActor>& entity : TrackManager::CellsOnLine(cell, targetCell)) {
    if (entity == nullptr) continue;
    // A sturdy guard survives an unforced defeat, so the dash passes over it untouched.
    if (entity->kind == ActorKind::Guard)
      if (Ref<EnemyCharacter> guard = entity.As<EnemyCharacter>();
          guard != nullptr && guard->guardType == EnemyCharacter::SturdyType)
        continue;
    InteractWith(entity, 0, 0, 0, 0);
  }
  const int code = CodeAt(targetCell);
  const int ox = CastToInt(offset.x);
  const int oz = CastToInt(offset.z);
  // Needed although the reach was measured: with a gap at offset 1 and a refused cell at offset 2,
  // MeasureDash returns 1, the gap itself, and its height is refused here.
  if (!IsWalkable(code) || HeightAt(targetCell) - body->transform()->position().y >= maxStepUp) {
    TweenMove(dx, dy, dz);
  } else if (Ref<GridActor> entity = Track().EntityAt(targetCell, false); entity != nullptr) {
    // Only a move that happens pays its rows: the player's step onto the cell pays them there.
    InteractWith(entity, ox, dy, oz, code);
  } else {
    // oz is signed: 2 for a full forward dash, 0 for a sideways one.
    if (Ref<PlayerCharacter> player = PlayerCharacter::Current(); player != nullptr) player->AddRowScore(oz);
    StepMove(ox, dy, oz, code);
  }
  swipeArmed = false;
}

// Expects the direction already multiplied by dashLength. An n of 3 tests offsets 0, 1, 2 and an n
// of -3 tests 0, -1, -2; a non-zero dx hides dz.
Vector3 CharacterBase::MeasureDash(int dx, int /*dy*/, int dz) {
  Vector3 result = Vector3::zero();
  const Vector3 cell = UpdateCell();
  // Every cell is compared with this starting height, not with its neighbour: over heights 0, 4, 8
  // the dash stops at offset 1, because 8 exceeds the default maxStepUp.
  const float h0 = body->transform()->position().y;
  bool alongX = true;
  int n = 0;
  if (dx != 0) {
    n = dx;
  } else if (dz != 0) {
    alongX = false;
    n = dz;
  } else {
    return result;
  }
  const int step = n > 0 ? 1 : -1;
  // The own cell (offset 0) comes first, so a blocked own cell refuses the whole dash.
  for (int i = 0; i != n; i += step) {
    const Vector3 offset = alongX ? Offset(i, 0, 0) : Offset(0, 0, i);
    const Vector3 tested = cell + offset;
    if (!IsWalkable(CodeAt(tested))) break;
    const float h = HeightAt(tested);
    if (h - h0 < maxStepUp) {
      result = offset;
      continue;
    }
    // A gap may be passed over, but the last cell of the reach may not be one.
    if (h > kGapHeight && i != n - step) {
      result = offset;
      continue;
    }
    break;
  }
  return result;
}

// Body goes halfway to the cell and returns. Any queued move is dropped, and the end calls
// OnMoveFinished directly, so no queued move follows and Moved is not raised.
void CharacterBase::TweenMove(int dx, int dy, int dz) {
  // Undoes the squash to 0.8 that a press gives the model.
  if (model != nullptr) tween::ScaleY(model, 1.0f, 0.2f);
  TurnTo(dx, dy, dz);
  bufferedMove = Vector3::zero();
  const Vector3 cell = UpdateCell();
  const Vector3 half = (GridPoint(cell) + GridPoint(cell + Offset(dx, dy, dz))) * 0.5f;
  Ref<CharacterBase> self(this);
  tween::Move(body, Vector3(half.x, hopHeight, half.z), stepDuration * DurationFactor() * 0.5f)
      .SetLoopPingPong(1)
      .SetOnComplete([self] {
        if (self != nullptr) self->OnMoveFinished();
      });
  PlaySound(bumpClip);
}

void CharacterBase::WarpOut(Vector3 direction) {
  WarpOut(CastToInt(direction.x), CastToInt(direction.y), CastToInt(direction.z));
}

void CharacterBase::WarpOut(int dx, int dy, int dz) { WarpToward(dx, dy, dz, false); }

// Only the cell code can refuse a warp; height is not compared. The character stays in place
// during the shrink, so WarpIn can apply the same offset to its current cell.
void CharacterBase::WarpToward(int dx, int dy, int dz, bool includePlayer) {
  targetCell = UpdateCell() + Offset(dx, dy, dz);
  const int code = CodeAt(targetCell);
  if (IsWalkable(code)) {
    HideDetectionZone();
    const Vector3 at = transform()->position();
    if (auto effects = GameplayEffects::Instance(); effects != nullptr) effects->PlayWarpEffectAt(at.x, at.y, at.z);
    StopIdleBlink();
    Ref<GridActor> entity = Track().EntityAt(targetCell, includePlayer);
    Ref<CharacterBase> self(this);
    // An entity that disappears during the shrink counts as absent: the warp lands.
    auto land = [self, entity, dx, dy, dz, code] {
      if (self == nullptr) return;
      if (entity != nullptr) self->InteractAfterWarp(entity, dx, dy, dz, code);
      else self->WarpIn(dx, dy, dz);
    };
    if (model != nullptr) poseTweenId = tween::Scale(model, Vector3::zero(), actionInterval * 0.5f).SetOnComplete(land).Id();
    else land();
  } else {
    engine::Debug::Log(gameObject()->name() + ": warp refused by cell code " + std::to_string(code));
    TweenMove(dx, dy, dz);
  }
  swipeArmed = false;
}

void CharacterBase::WarpIn(int dx, int dy, int dz) {
  const Vector3 target = UpdateCell() + Offset(dx, dy, dz);
  bufferedMove = Vector3::zero();
  const Vector3 grid = GridPoint(target);
  const Vector3 landing(grid.x, HeightAt(target), grid.z);
  transform()->set_position(landing);
  // A shrink still running would fight the growth started below over the model's scale.
  tween::Cancel(poseTweenId);
  if (auto effects = GameplayEffects::Instance(); effects != nullptr)
    effects->PlayReturnEffectAt(landing.x, landing.y, landing.z);
  if (model != nullptr) {
    Ref<CharacterBase> self(this);
    poseTweenId = tween::Scale(model, Vector3::one(), actionInterval * 0.5f)
                      .SetOnComplete([self] {
                        if (self != nullptr) self->RestartIdleBlink();
                      })
                      .Id();
  }
  OnMoveFinished();
  // Duration 0 tells listeners that the character is already at the landing point.
  if (!Moved.Empty()) RaiseMoved(landing, 0.0f);
}

// A zero vector means an empty queue. With a queued move the flags are left set, so the character
// still counts as stepping between the two moves; without queuePermission the queued move is
// discarded.
void CharacterBase::CompleteMove() {
  OnMoveFinished();
  RefreshDetectionZone();
  Vector3 next = Vector3::zero();
  if (queuePermission) next = bufferedMove;
  else bufferedMove = Vector3::zero();
  if (!engine::ExactlyEquals(next, Vector3::zero())) {
    Move(next);
  } else {
    ResetMotionStates();
  }
}

void CharacterBase::ResetMotionStates() {
  isStepping = false;
  isChainStepping = false;
  isDashing = false;
}
