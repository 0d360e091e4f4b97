/*
 * Moves the camera by events rather than per frame: SetTarget subscribes to a character's move
 * event, and each step starts one tween toward the goal computed from the stored offset. Axes that
 * are not followed keep the camera's current coordinate.
 */
#include "world/camera/camera_follow.h"

#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween.h"
#include "world/track/track_hooks.h"

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

void CameraFollow::Awake() {
  instance_ = Ref<CameraFollow>(this);
  cachedTransform = transform();
}

void CameraFollow::Start() {
  Ref<GridActor> player = TrackHooks::CurrentPlayer();
  if (player == nullptr) {
    engine::Debug::LogWarning("CameraFollow: no current player to follow");
    return;
  }
  SetTarget(player);
}

CameraFollow::MovedEvent* CameraFollow::MovedEventOf(const Ref<GridActor>& character) const {
  if (character == nullptr || !movedEventOf) return nullptr;
  return movedEventOf(character);
}

void CameraFollow::SetTarget(Ref<GridActor> character) {
  // Unsubscribing first keeps the old character from still moving the camera, and a repeated
  // target from being subscribed twice.
  if (MovedEvent* previous = MovedEventOf(followTarget); previous != nullptr)
    previous->Remove(this, &CameraFollow::OnTargetMoved);
  followTarget = nullptr;
  if (character == nullptr) return;
  const Vector3 p = character->transform()->position();
  // Uses the same x clamp as GoalFor, so the two cancel out: with both limits 1, player x 4 and
  // camera x 0, the offset is 1 and the goal stays 0.
  offset = Vector3(Mathf::Clamp(p.x, minX, maxX), p.y, p.z) - cachedTransform->position();
  if (MovedEvent* moved = MovedEventOf(character); moved != nullptr) moved->Add(this, &CameraFollow::OnTargetMoved);
  else engine::Debug::LogError("CameraFollow: " + character->gameObject()->name() + " is not a character to follow");
  followTarget = character;
}

Vector3 CameraFollow::GoalFor(Vector3 p) const {
  Vector3 at = cachedTransform->position();
  if (followX) at.x = Mathf::Clamp(p.x, minX, maxX) - offset.x;
  if (followY) at.y = p.y - offset.y;
  if (followZ) at.z = p.z - offset.z;
  return at;
}

void CameraFollow::OnTargetMoved(Vector3 position, float duration) {
  goal = GoalFor(position);
  float time = followTimeFactor * duration;
  if (moveTweenId != -1) {
    engine::tween::Cancel(moveTweenId);
    // The id is not cleared when a tween ends, so with the default factors a 0.2 second step takes
    // 0.4 at first and 0.6 from then on.
    time *= retargetTimeFactor;
  }
  moveTweenId = engine::tween::Move(gameObject(), goal, time).SetEase(followEase).Id();
}

void CameraFollow::SnapTo(Vector3 position) {
  engine::tween::Cancel(moveTweenId);
  goal = GoalFor(position);
  cachedTransform->set_position(goal);
}
