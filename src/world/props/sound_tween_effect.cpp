/*
 * Plays the clip and starts two tweens of equal length and ease, so the drop and the turn run
 * together.
 */
#include "world/props/sound_tween_effect.h"

#include "core/audio/sound_manager.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace {
constexpr int kBounceOut = 24;
}

void SoundTweenEffect::Start() {
  SoundManager::Instance()->PlaySound(effectClip);
  engine::tween::MoveLocalY(effectTarget, 0.0f, effectTime).SetEase(kBounceOut);
  engine::tween::RotateLocal(effectTarget, targetRotation, effectTime).SetEase(kBounceOut);
}
