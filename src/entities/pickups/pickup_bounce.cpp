/*
 * Supplies the stages of a collection: Play starts the clip and the bounce and returns control
 * through onEnd, the award functions give feedback and coins, and FlyTo removes the object from
 * view. Sound manager and gameplay effects are optional and skipped when absent, but PayCoins
 * needs a run session.
 */
#include "entities/pickups/pickup_bounce.h"

#include "core/audio/sound_manager.h"
#include "core/session/run_session.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"

namespace pickup_bounce {

void PlayThroughSoundManager(const engine::Ref<engine::AudioClip>& clip) {
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}

void Play(const engine::Ref<engine::GameObject>& go, const engine::Ref<engine::AudioClip>& clip,
          std::function<void()> onEnd) {
  PlayThroughSoundManager(clip);
  // Tweens still running on the object are dropped first, so they cannot compete with the lift and
  // the scale.
  engine::tween::Cancel(go);
  engine::tween::MoveLocalY(go, 15.0f, 0.2f);
  // The callback hangs on the scale tween, not the lift, so the scale's loops decide when the
  // award comes.
  engine::tween::Scale(go, engine::Vector3(1.5f, 1.5f, 1.5f), 0.1f).SetLoopPingPong(2).SetOnComplete(std::move(onEnd));
}

void PlayAward(const engine::Ref<engine::ParticleSystem>& effect, const engine::Ref<engine::AudioClip>& clip) {
  if (effect != nullptr) effect->Play();
  PlayThroughSoundManager(clip);
  if (auto effects = GameplayEffects::Instance(); effects != nullptr) effects->BumpCounter();
}

void PayCoins(const engine::Ref<engine::ParticleSystem>& effect, const engine::Ref<engine::AudioClip>& clip,
              int coins) {
  PlayAward(effect, clip);
  RunSession::Instance()->AddCoins(coins, true);
}

void FlyTo(const engine::Ref<engine::GameObject>& go, std::optional<engine::Vector3> target) {
  if (target) engine::tween::Move(go, *target, 0.5f);
  engine::tween::Scale(go, engine::Vector3::zero(), 0.5f);
}

}  // namespace pickup_bounce
