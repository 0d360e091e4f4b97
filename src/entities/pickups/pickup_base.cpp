#include "entities/pickups/pickup_base.h"

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "core/session/run_session.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/effects/screen_hooks.h"
#include "world/tags.h"

namespace tween = engine::tween;
using engine::Vector3;

void PickupBase::PlaySound(const engine::Ref<engine::AudioClip>& clip) {
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}

void PickupBase::Awake() { triggerCollider = GetComponent<engine::Collider>(); }

void PickupBase::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other->CompareTag(Tags::Player)) return;
  if (triggerCollider != nullptr) {
    if (!triggerCollider->enabled()) return;
    triggerCollider->set_enabled(false);
  }
  Collect();
}

void PickupBase::PlayCollect() {
  PlaySound(collectClip);
  tween::Cancel(gameObject());
  tween::MoveLocalY(gameObject(), 15.0f, 0.2f);
  engine::Ref<PickupBase> self(this);
  tween::Scale(gameObject(), Vector3(1.5f, 1.5f, 1.5f), 0.1f).SetLoopPingPong(2).SetOnComplete([self] {
    if (self != nullptr) self->Award();
  });
  EventBus::Instance()->Raise(GameEventId::PickupCollected);
}

void PickupBase::Award() {
  if (coinValue >= 1) {
    RunSession::Instance()->AddScore(scoreValue);
    if (collectEffect != nullptr) collectEffect->Play();
    PlaySound(awardClip);
    if (auto effects = GameplayEffects::Instance(); effects != nullptr) effects->BumpCounter();
    RunSession::Instance()->AddCoins(coinValue, true);
  }
  // Without a coin counter in the scene the pickup shrinks where it stands.
  if (const auto target = ScreenHooks::CoinTarget()) tween::Move(gameObject(), *target, 0.5f);
  tween::Scale(gameObject(), Vector3::zero(), 0.5f);
}
