// The guard's moves: its duration factor, which cells it enters, the one-cell step and the warp that
// meet the player too, what meeting an entity does, and the landing reaction with the guard's hop.
#include <string>

#include "core/events/cell_code.h"
#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/guards/enemy_character.h"
#include "world/track/track_manager.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

float EnemyCharacter::DurationFactor() { return hurryAll ? timeFactorA * hurryFactor : timeFactorA; }

// Open floor only.
bool EnemyCharacter::IsWalkable(int cellCode) {
  switch (static_cast<CellCode>(cellCode)) {
    case CellCode::Open: return true;
    case CellCode::StartGate:
    case CellCode::NoFloor:
    case CellCode::Blocked:
    case CellCode::KindOne:
    case CellCode::KindTwo:
    case CellCode::KindThree: return false;
    default:
      engine::Debug::LogError("EnemyCharacter: unknown cell code " + std::to_string(cellCode) + "; not entered");
      return false;
  }
}

// As the base step, except that the lookup includes the player: a guard can walk into the player's cell.
void EnemyCharacter::Step(int dx, int dy, int dz) {
  if (guardState == StateDefeated) return;
  if (engine::Mathf::Abs(dx) + engine::Mathf::Abs(dz) > 1) {
    // A path step from a route planned elsewhere (a step refused on the way, a route planned mid-move)
    // would jump cells or cut a corner.
    RouteAgain();
  } else {
    StepToward(dx, dy, dz, true);
  }
}

// As the base warp, except that the lookup includes the player and a defeated guard stays put.
void EnemyCharacter::WarpOut(int dx, int dy, int dz) {
  if (guardState == StateDefeated) return;
  WarpToward(dx, dy, dz, true);
}

void EnemyCharacter::InteractWith(Ref<Entity> entity, int dx, int dy, int dz, int cellCode) {
  MeetEntity(entity, dx, dy, dz, cellCode, true);
}

void EnemyCharacter::InteractAfterWarp(Ref<Entity> entity, int dx, int dy, int dz, int cellCode) {
  MeetEntity(entity, dx, dy, dz, cellCode, false);
}

// Walking into the player knocks the guard out (unless its type protects it); the player is not caught
// this way. A step onto another guard's cell goes ahead, so two guards meeting pass each other one cell
// at a time and never hold each other up. Anything else (a warp onto a guard too) ends the move in place.
void EnemyCharacter::MeetEntity(const Ref<Entity>& entity, int dx, int dy, int dz, int cellCode, bool stepped) {
  if (guardState == StateDefeated) return;
  Ref<GridActor> actor = entity.As<GridActor>();
  if (actor == nullptr) return;
  if (actor->kind == ActorKind::Player) TryDefeat();
  // A step in place meets the guard itself (or one sharing its cell): it ends where it is.
  else if (actor->kind == ActorKind::Guard && stepped && (dx != 0 || dz != 0)) StepTo(dx, dy, dz, cellCode);
}

void EnemyCharacter::OnLanded(int /*dx*/, int /*dy*/, int /*dz*/, int cellCode, bool chained) {
  if (guardState == StateDefeated) return;
  StopIdleBlink();
  switch (cellCode) {
    case 0:
      if (stealthMarker != nullptr) stealthMarker->SetActive(false);
      hideState = 0;
      PlayClip(landClip);
      PlayHop();
      break;
    case 1: {
      PlayClip(splashClip);
      const Vector3 at = transform()->position();
      if (auto effects = GameplayEffects::Instance(); effects != nullptr) effects->PlayActionEffectAt(at.x, at.y, at.z);
      break;
    }
    case 2:
    case 3: PlayHideSpot(chained); break;
    default: break;
  }
  currentAction = cellCode;
  RefreshDetectionZone();
}

// The guard's walking gait on every floor landing; each stage reads the duration factor as it starts.
void EnemyCharacter::PlayHop() {
  if (model == nullptr) {
    engine::Debug::LogError(gameObject()->name() + ": no model to hop");
    return;
  }
  Ref<EnemyCharacter> self(this);
  auto s = [self] { return self->stepDuration * self->DurationFactor(); };
  tween::ScaleY(model, 1.25f, s() * 0.4f).SetEase(tween::EaseType::easeInOutCubic);
  tween::MoveLocalY(model, hopHeight, s() * 0.4f).SetEase(tween::EaseType::easeOutCubic).SetOnComplete([self, s] {
    if (self == nullptr || self->model == nullptr) return;
    tween::ScaleY(self->model, 1.0f, s() * 0.4f).SetEase(tween::EaseType::easeInOutCubic);
    PlayClip(self->settleClip);
    tween::MoveLocalY(self->model, 0.0f, s() * 0.4f).SetEase(tween::EaseType::easeInCubic).SetOnComplete([self, s] {
      if (self == nullptr) return;
      if (self->landDustA != nullptr) self->landDustA->Play();
      if (self->guardAudio == nullptr || self->model == nullptr) return;
      self->guardAudio->Play();
      self->StartIdleBlink();
      tween::ScaleY(self->model, 0.9f, s() * 0.1f).SetEase(tween::EaseType::easeInOutCubic).SetOnComplete([self, s] {
        if (self == nullptr || self->model == nullptr) return;
        tween::ScaleY(self->model, 1.0f, s() * 0.1f).SetEase(tween::EaseType::easeInOutCubic);
      });
    });
  });
}

void EnemyCharacter::PlayHideSpot(bool chained) {
  switch (hideState) {
    case 0: {
      if (model != nullptr) {
        PlayClip(hideClip);
        Ref<EnemyCharacter> self(this);
        const float part = chained ? 0.4f : 0.5f;
        auto stage = [self, part] { return self->stepDuration * self->DurationFactor() * part; };
        tween::MoveLocalY(model, hopHeight, stage()).SetEase(tween::EaseType::easeOutCubic).SetOnComplete([self, stage] {
          if (self == nullptr || self->model == nullptr) return;
          tween::MoveLocalY(self->model, 0.0f, stage()).SetEase(tween::EaseType::easeInCubic).SetOnComplete([self] {
            if (self == nullptr) return;
            if (self->landDustB != nullptr) self->landDustB->Play();
            PlayClip(self->dustClip);
          });
        });
      }
      Invoke("HidePartly", stepDuration * DurationFactor() + 0.1f);
      break;
    }
    case 1:
      Invoke("HideFully", hideDelay);
      PlayClip(hideShiftClip);
      break;
    case 2:
      HidePartly();
      PlayClip(hideShiftClip);
      break;
    default: break;
  }
}
