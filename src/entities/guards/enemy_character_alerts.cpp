// The guard's defeat (by the player's strike, by walking into the player, by a noise) and its alert
// states.
#include <string>

#include "engine/clr/log.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/effects/screen_hooks.h"
#include "entities/guards/enemy_character.h"
#include "entities/noise/noise_emitter.h"
#include "entities/player/player_character.h"
#include "entities/player/player_clone.h"
#include "world/track/track_manager.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {

// Grows the marker from its current scale to full size in half a second; the growth shows because
// Start left it at zero.
void PopIn(const Ref<engine::GameObject>& marker, int ease) {
  if (marker != nullptr) tween::Scale(marker, Vector3::one(), 0.5f).SetEase(ease);
}

}  // namespace

bool EnemyCharacter::TryDefeat() { return Defeat(false); }

// Refusals come first and change no state, then the guard's activity is stopped, and only then do
// the fall, the event and the effects follow. The result is true once per guard, as a second call
// meets the defeated state.
bool EnemyCharacter::Defeat(bool force) {
  if (guardState == StateDefeated) return false;
  // A forced defeat, as from a noise, skips this branch and brings the sturdy type down.
  if (guardType == SturdyType && !force) {
    // Only a path step that is pending stops: a command wait still restarts the walk, and the step that
    // walked the guard into the player goes on to the next one.
    CancelInvoke("FollowPath");
    const Vector3 player = PlayerCharacter::CurrentCell();
    TurnTo(DirectionTo(player.x, player.y, player.z));
    engine::Debug::LogError(gameObject()->name() + ": shrugged off the strike");
    return false;
  }
  // The force flag is not consulted, so this type withstands noises as well.
  if (guardType == ImmuneType) {
    engine::Debug::LogError(gameObject()->name() + ": cannot be knocked out");
    return false;
  }
  // Running move and hop tweens are cancelled before the fall starts; cancelled later, they would
  // take the fall's own tweens with them.
  if (body != nullptr) tween::Cancel(body);
  if (model != nullptr) tween::Cancel(model);
  LeaveNotifications();
  // The defeat can come from within the guard's own path step, when it walks into the player, so
  // the step that would follow must be stopped too.
  StopWalk();
  CancelInvoke("ContinuePatrol");
  if (model != nullptr) {
    tween::RotateAround(model, Vector3(1, 0, 0), -90.0f, 0.25f);
    tween::MoveLocalZ(model, 0.0f, 0.25f).SetEase(tween::EaseType::easeOutBounce);
  }
  StartDefeatedBlink();
  if (detectionZone != nullptr) detectionZone->DisableAll();
  if (alertMarker != nullptr) alertMarker->SetActive(false);
  if (fullAlertMarker != nullptr) fullAlertMarker->SetActive(false);
  // Set before the event goes out, so a handler that calls Alert, GoToCell or Defeat on this guard
  // returns at once.
  guardState = StateDefeated;
  if (!defeated_.Empty()) defeated_.Invoke(Ref<EnemyCharacter>(this));
  // Later cell lookups no longer find the guard.
  if (Ref<TrackManager> track = TrackManager::Instance(); track != nullptr) track->Actors.Remove(Ref<GridActor>(this));
  const Vector3 at = transform()->position();
  if (auto effects = GameplayEffects::Instance(); effects != nullptr) {
    effects->PlayBurstAt(at.x, at.y, at.z);
    effects->BumpCounter();
  }
  if (Ref<PlayerCharacter> player = PlayerCharacter::Current(); player != nullptr) PlayClip(player->attackClip);
  ScreenHooks::SlowMotion(0.25f, 1.0f);
  return true;
}

// Undoes the move and noise subscriptions made in Start, so a handler added there needs its
// removal here. The run events stay subscribed, and ResumeAction ignores them after defeat.
void EnemyCharacter::LeaveNotifications() {
  CellMoveNotifier::RemoveListener(this, &EnemyCharacter::InvestigateCell);
  NoiseEmitter::RemoveNoiseHandler(this, &EnemyCharacter::OnNoise);
  PlayerClone::RemoveMovedHandler(this, &EnemyCharacter::RefreshOnPlayerMove);
  PlayerCharacter::RemoveMovedHandler(this, &EnemyCharacter::RefreshOnPlayerMove);
}

// Height never counts: the distance is the larger of the x and z differences.
void EnemyCharacter::OnNoise(int x, int y, int z, int range) {
  // The limit is inclusive: a guard at x 2, z 5 and a noise at x 4, z 8 are 3 apart, so range 3
  // knocks it out and range 2 does not.
  if (CellDistance(x, y, z) <= range) Defeat(true);
}

void EnemyCharacter::Alert() {
  const std::string name = gameObject()->name();
  if (guardState == StateDefeated) return;
  if (guardState == StateAlerted) {
    engine::Debug::LogWarning(name + ": alerted again, the alarm sounds");
    // The class-wide factor multiplies with the guard's own: 0.75 times 0.7 gives 0.525 of the
    // normal durations.
    HurryAll();
    return;
  }
  if (guardState == StateFullyAlerted) {
    engine::Debug::LogWarning(name + ": already fully alerted");
    return;
  }
  engine::Debug::LogError(name + ": alerted");
  guardState = StateAlerted;
  SetTimeFactorA(&guardState, 0.75f);
  PlayClip(alertClip);
  PopIn(alertMarker, tween::EaseType::easeOutBounce);
}

// Reachable straight from patrolling as well as from the plain alert. CalmDown does not lead back
// out of it.
void EnemyCharacter::EnterFullAlert() {
  if (guardState == StateDefeated) return;
  if (guardState == StateFullyAlerted) {
    engine::Debug::LogWarning(gameObject()->name() + ": already fully alerted");
    return;
  }
  guardState = StateFullyAlerted;
  SetTimeFactorA(&guardState, 0.5f);
  PlayClip(fullAlertClip);
  PopIn(fullAlertMarker, 1);
}

void EnemyCharacter::CalmDown() {
  if (guardState != StateAlerted) return;
  guardState = StatePatrolling;
  SetTimeFactorA(&guardState, 1.0f);
}

// The enum's value is used directly as a number of cells, so a radius of 3 reacts at distance 3
// and ignores 4.
void EnemyCharacter::InvestigateCell(CellMovedKind radius, int x, int y, int z) {
  if (guardState == StateDefeated) return;
  const int distance = CellDistance(x, y, z);
  const int reach = static_cast<int>(radius);
  if (distance > reach) return;
  const Vector3 cell = UpdateCell();
  engine::Debug::LogError(gameObject()->name() + ": investigating from " + std::to_string(static_cast<int>(cell.x)) +
                          "," + std::to_string(static_cast<int>(cell.z)) + " at distance " + std::to_string(distance) +
                          " within radius " + std::to_string(reach));
  // Alerting first means the walk to the cell already starts with the shortened durations. A guard
  // that is already alerted sets off the alarm here and still goes.
  Alert();
  GoToCell(x, y, z);
}
