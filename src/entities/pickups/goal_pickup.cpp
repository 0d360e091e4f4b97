#include "entities/pickups/goal_pickup.h"

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "core/session/run_session.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "world/tags.h"

namespace tween = engine::tween;
using engine::Vector3;

namespace {
void PlayThroughSoundManager(const engine::Ref<engine::AudioClip>& clip) {
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}
}  // namespace

void GoalPickup::Awake() { triggerCollider = GetComponent<engine::Collider>(); }

void GoalPickup::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other->CompareTag(Tags::Player)) return;
  triggerCollider->set_enabled(false);
  Collect();
}

void GoalPickup::Collect() {
  // The session completes the level first, so a goal reached after the run has ended is its to refuse.
  RunSession::Instance()->LevelComplete();
  PlayThroughSoundManager(collectClip);
  tween::Cancel(gameObject());
  tween::MoveLocalY(gameObject(), 15.0f, 0.2f);
  engine::Ref<GoalPickup> self(this);
  tween::Scale(gameObject(), Vector3(1.5f, 1.5f, 1.5f), 0.1f).SetLoopPingPong(2).SetOnComplete([self] {
    if (self != nullptr) self->Award();
  });
  EventBus::Instance()->Raise(GameEventId::GoalReached);
}

void GoalPickup::Award() {
  if (coinValue >= 1) {
    // The level has completed by now; the session still counts these points in the level's total.
    RunSession::Instance()->AddGoalScore(scoreValue);
    if (collectEffect != nullptr) collectEffect->Play();
    PlayThroughSoundManager(awardClip);
    if (auto effects = GameplayEffects::Instance(); effects != nullptr) effects->BumpCounter();
    RunSession::Instance()->AddCoins(coinValue, true);
  }
  tween::Scale(gameObject(), Vector3::zero(), 0.5f);
}
