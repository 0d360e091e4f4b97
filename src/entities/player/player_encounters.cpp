// What the player's move onto an occupied cell does, after a step or dash and at the end of a warp: a
// start gate is taken, a guard is defeated or bumped into, another player refuses the move, and any
// other actor is ignored.
#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/object/transform.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/effects/screen_hooks.h"
#include "entities/guards/enemy_character.h"
#include "entities/player/player_character.h"
#include "world/gates/start_gate.h"

using engine::Ref;
using engine::Vector3;

namespace {

// Taking a gate and a warp's defeat of a guard slow the game to this scale for this many seconds.
constexpr float kSlowMotionScale = 0.25f;
constexpr float kSlowMotionSeconds = 1.0f;

void SlowMotion() { ScreenHooks::SlowMotion(kSlowMotionScale, kSlowMotionSeconds); }

void BurstAt(const Ref<GridActor>& actor) {
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) {
    const Vector3 at = actor->transform()->position();
    effects->PlayBurstAt(at.x, at.y, at.z);
  }
}

void RefusePlayer() { engine::Debug::LogError("PlayerCharacter: a player stands on that cell; not entered"); }

}  // namespace

void PlayerCharacter::InteractWith(Ref<Entity> entity, int dx, int dy, int dz, int cellCode) {
  Encounter(entity, dx, dy, dz, cellCode, false);
}

void PlayerCharacter::InteractAfterWarp(Ref<Entity> entity, int dx, int dy, int dz, int cellCode) {
  Encounter(entity, dx, dy, dz, cellCode, true);
}

// A step or dash ends with the cell move, a warp with its landing; the guard's defeat differs most.
void PlayerCharacter::Encounter(const Ref<Entity>& entity, int dx, int dy, int dz, int cellCode, bool afterWarp) {
  auto arrive = [&] {
    if (afterWarp) WarpIn(dx, dy, dz);
    else StepTo(dx, dy, dz, cellCode);
  };
  if (entity == nullptr) {
    arrive();
    return;
  }
  const Ref<GridActor> actor = entity.As<GridActor>();
  if (actor == nullptr) return;
  switch (actor->kind) {
    case ActorKind::StartGate: {
      const Ref<StartGate> gate = actor.As<StartGate>();
      if (gate != nullptr) gate->Take();
      arrive();
      BurstAt(actor);
      SlowMotion();
      break;
    }
    case ActorKind::Guard: {
      Ref<EnemyCharacter> guard;
      if (!DefeatGuard(actor, guard)) {
        if (guard != nullptr) TweenMove(dx, dy, dz);
        break;
      }
      const int playerAction = currentAction;
      arrive();
      if (afterWarp) LandOnDefeatedGuard(guard);
      else RaiseEncounter(guard, playerAction);
      break;
    }
    case ActorKind::Player:
      RefusePlayer();
      break;
    default:
      break;
  }
}

void PlayerCharacter::LandOnDefeatedGuard(const Ref<EnemyCharacter>& guard) {
  Ref<GameplayEffects> effects = GameplayEffects::Instance();
  if (effects != nullptr) effects->BumpCounter();
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr && attackClip != nullptr)
    sound->PlaySound(attackClip);
  if (effects != nullptr) {
    const Vector3 at = guard->transform()->position();
    effects->PlayBurstAt(at.x, at.y, at.z);
    effects->PlayHitEffectAt(at.x, at.y, at.z);
  }
  SlowMotion();
}

bool PlayerCharacter::DefeatGuard(const Ref<GridActor>& actor, Ref<EnemyCharacter>& guard) {
  guard = actor.As<EnemyCharacter>();
  if (guard == nullptr) {
    engine::Debug::LogError("PlayerCharacter: " + actor->gameObject()->name() + " is of the guard kind but no guard");
    return false;
  }
  return guard->TryDefeat();
}

void PlayerCharacter::RaiseEncounter(const Ref<EnemyCharacter>& guard, int playerAction) {
  EnemyEncounterEvent encounter(guard->guardType, static_cast<CellCode>(guard->currentAction),
                                static_cast<CellCode>(playerAction), AnyStealth(), isDashing);
  EventBus::Instance()->Dispatch(encounter);
}
