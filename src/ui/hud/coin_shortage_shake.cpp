/*
 * Plays the interface clip when there is a sound manager, then nudges the target unless the nudge
 * kept in tweenId still runs.
 */
#include "ui/hud/coin_shortage_shake.h"

#include "core/audio/sound_manager.h"
#include "ui/hud/hud_motion.h"

namespace {
constexpr float kShakeOffset = 5.0f;
}  // namespace

void CoinShortageShake::Shake() {
  if (engine::Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr)
    hud_motion::PlayClip(sound->interfaceClip);
  if (target == nullptr) return;
  tweenId = hud_motion::Nudge(target, kShakeOffset, shakeTime, tweenId);
}
