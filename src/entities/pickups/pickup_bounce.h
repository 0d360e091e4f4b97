#pragma once
// The collect bounce every pickup and the level's goal share: the clip, a lift to 15 over 0.2 s and two
// ping-pong round trips of a 1.5 scale; onEnd runs when the bounce ends.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/render/particle_system.h"

namespace pickup_bounce {

void PlayThroughSoundManager(const engine::Ref<engine::AudioClip>& clip);
void Play(const engine::Ref<engine::GameObject>& go, const engine::Ref<engine::AudioClip>& clip,
          std::function<void()> onEnd);
// What an award of at least one coin adds to its score: the effect, the clip, the counter's bump and the coins.
void PayCoins(const engine::Ref<engine::ParticleSystem>& effect, const engine::Ref<engine::AudioClip>& clip,
              int coins);

}  // namespace pickup_bounce
