/*
 * Swaps the class-wide current player for a temporary clone and back again. Activate checks the
 * cell ahead, StartClone disables the real player and spawns the clone, and the countdown's end or
 * a catch leads to EndClone, which destroys the clone and restores the real player. The static
 * waitingPlayer_ ties these steps together: while it is set a second start is refused, so a failed
 * spawn and both kinds of ending must clear it.
 */
#include "entities/powerups/clone_power_up.h"

#include <cmath>
#include <string>

#include "core/audio/sound_manager.h"
#include "engine/clr/log.h"
#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/effects/screen_hooks.h"
#include "entities/powerups/power_up_badge.h"
#include "world/camera/camera_follow.h"
#include "world/track/track_manager.h"

using engine::Ref;
using engine::Vector3;

namespace {
const std::string kPopup = "CLONE";
constexpr float BadgeRate = 0.1f;

Vector3 CellAhead() { return PlayerCharacter::CurrentCell() + Vector3(0, 0, 1); }
}  // namespace

bool ClonePowerUp::CanUse() {
  if (waitingPlayer_ != nullptr) return false;
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  Ref<TrackManager> track = TrackManager::Instance();
  if (player == nullptr || track == nullptr) return false;
  const Vector3 target = CellAhead();
  return player->IsWalkable(track->GetCellCode(target.x, target.y, target.z)) &&
         player->CanClimbTo(track->GetHeight(target.x, target.y, target.z));
}

void ClonePowerUp::Activate() {
  if (!CanUse()) {
    engine::Debug::LogError("ClonePowerUp: a clone cannot start here now");
    return;
  }
  Ref<SoundManager> sound = SoundManager::Instance();
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr)
    effects->ShowPopupWithSound(kPopup, sound != nullptr ? sound->cloneClip : Ref<engine::AudioClip>());
  Ref<PlayerClone> clone = StartClone(CellAhead(), engine::Resources::Load<engine::GameObject>(ClonePrefabPath));
  // StartClone has already logged the reason; without a clone there must be no timer, camera
  // change or badge claim.
  if (clone == nullptr) return;
  Ref<CountdownTimer> timer = gameObject()->AddComponent<CountdownTimer>();
  // The callback captures nothing, because EndClone is static and works on the class-wide state
  // rather than on this power-up.
  timer->Setup(CountdownTimer::ScaledMode, [] { EndClone(true); }, static_cast<float>(amount));
  timer->Start();
  timer_ = timer;
  Follow(clone);
  PowerUpBadge::Claim(&badgeOwner_, Kind());
  ShowRemaining();
  InvokeRepeating(&ClonePowerUp::ShowRemaining, BadgeRate, BadgeRate);
}

void ClonePowerUp::ShowRemaining() {
  if (timer_ != nullptr && timer_->running) {
    // Adding 0.5 before truncating rounds to the nearest second: 4.6 left gives 5.1 and shows 5,
    // while 4.4 gives 4.9 and shows 4.
    PowerUpBadge::Show(&badgeOwner_, static_cast<int>(std::trunc(timer_->remaining + 0.5f)), false);
    return;
  }
  // Once EndClone has released the claim this write does nothing, and the cancel ends the repeat.
  PowerUpBadge::Show(&badgeOwner_, 0, false);
  CancelInvoke(&ClonePowerUp::ShowRemaining);
}

Ref<PlayerClone> ClonePowerUp::StartClone(Vector3 cell, Ref<engine::GameObject> prefab) {
  if (waitingPlayer_ != nullptr) {
    engine::Debug::LogError("ClonePowerUp: a clone is already active");
    return {};
  }
  // Read before the spawn, since the clone's wake replaces the current player and this is the
  // reference EndClone must give back.
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) {
    engine::Debug::LogError("ClonePowerUp: there is no player to clone");
    return {};
  }
  const Vector3 at = GridEntity::CellToWorld(cell.x, cell.y, cell.z);
  waitingPlayer_ = player;
  player->set_enabled(false);
  // The clone's wake makes it the current player.
  Ref<PlayerClone> clone;
  if (prefab != nullptr) {
    clone = engine::Instantiate(prefab, at, engine::Quaternion::identity())->GetComponent<PlayerClone>();
  } else {
    Ref<engine::GameObject> object = engine::GameObject::Create("PlayerClone");
    // Placed before the component is added, so that PlayerClone::Awake, which starts the furthest
    // row from its cell, finds the object already in position.
    object->transform()->set_position(at);
    clone = object->AddComponent<PlayerClone>();
  }
  if (clone == nullptr) {
    engine::Debug::LogError("ClonePowerUp: the clone prefab has no PlayerClone");
    // Undoes the steps taken before the spawn: a waiting player left set would block later clones,
    // and the real player would stay disabled.
    waitingPlayer_ = nullptr;
    PlayerCharacter::SetCurrent(player);
    player->set_enabled(true);
    return {};
  }
  clone->waitingPlayer = player;
  return clone;
}

// The clone goes first, then the current player, its cell and the world marker return to the real
// player, and only after that do the two outcomes part. If the player waited at world z 5 and the
// clone stood at 12, a swap resumes play at 12 and a catch resumes it at 5.
void ClonePowerUp::EndClone(bool swap) {
  Ref<PlayerCharacter> player = waitingPlayer_;
  // A timer's end and a catch in the same frame, or a catch while the end runs, end one clone once.
  if (player == nullptr || ending_) return;
  ending_ = true;
  if (timer_ != nullptr) timer_->Stop();
  engine::Debug::LogError(std::string("ClonePowerUp: clone ended, swap ") + (swap ? "true" : "false"));
  PowerUpBadge::Release(&badgeOwner_, 0, false);
  Ref<PlayerCharacter> clone = PlayerCharacter::Current();
  // Stays at the real player's own place when no clone is current, so a swap then moves it
  // nowhere.
  Vector3 marked = player->transform()->position();
  if (clone != nullptr && clone != player) {
    marked = clone->transform()->position();
    clone->gameObject()->SetActive(false);
    clone->set_enabled(false);
    // Gone for good, so none of its tweens or named calls outlives it.
    engine::Object::Destroy(Ref<engine::Object>(clone->gameObject()));
    LeaveEndEffect(marked);
  }
  // From here a clone still finishing a move fails the check in PlayerClone::OnMoveFinished and
  // raises no events.
  PlayerCharacter::SetCurrent(player);
  PlayerCharacter::UpdateCurrentCell(player);
  ScreenHooks::MarkWorldTarget(player->transform());
  Ref<GameplayEffects> effects = GameplayEffects::Instance();
  auto returnEffect = [&] {
    if (effects == nullptr) return;
    const Vector3 at = player->transform()->position();
    effects->PlayReturnEffectAt(at.x, at.y, at.z);
  };
  Ref<CameraFollow> camera = CameraFollow::Instance();
  if (swap) {
    // Plays where the real player waited, so it must come before the position changes;
    // returnEffect reads the position when called and so plays at the new place.
    if (effects != nullptr) {
      const Vector3 at = player->transform()->position();
      effects->PlayWarpEffectAt(at.x, at.y, at.z);
    }
    if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr && sound->reviveClip != nullptr)
      sound->PlaySound(sound->reviveClip);
    player->transform()->set_position(marked);
    // The cell stored above was that of the waiting place, so it is stored again after the move.
    PlayerCharacter::UpdateCurrentCell(player);
    player->Move(Vector3::zero());
    // Cleared before the player is enabled, so code that runs on enabling sees no active clone.
    waitingPlayer_ = nullptr;
    player->set_enabled(true);
    returnEffect();
    if (camera != nullptr) camera->SetTarget(player);
  } else {
    waitingPlayer_ = nullptr;
    // After a catch the player may be far behind the clone, so the camera jumps there; a swap
    // needs no jump, as the player appears where the clone was.
    if (camera != nullptr) camera->SnapTo(player->transform()->position());
    player->set_enabled(true);
    returnEffect();
    if (camera != nullptr) camera->SetTarget(player);
    player->Move(Vector3::zero());
  }
  timer_ = nullptr;
  ending_ = false;
}

void ClonePowerUp::Follow(const Ref<PlayerCharacter>& clone) {
  ScreenHooks::MarkWorldTarget(clone->transform());
  Ref<CameraFollow> camera = CameraFollow::Instance();
  if (camera == nullptr) return;
  camera->SnapTo(clone->transform()->position());
  camera->SetTarget(clone);
}

void ClonePowerUp::LeaveEndEffect(Vector3 at) {
  Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(EndEffectPath);
  if (prefab == nullptr) {
    engine::Debug::LogError(std::string("ClonePowerUp: no clone end effect at ") + EndEffectPath);
    return;
  }
  engine::Instantiate(prefab, at, engine::Quaternion::identity());
}

// Drops the references without enabling, stopping or destroying anything. The flag must go too, as
// a leftover true would make EndClone return early for later clones.
void ClonePowerUp::ResetClassWide() {
  waitingPlayer_ = nullptr;
  timer_ = nullptr;
  ending_ = false;
}
