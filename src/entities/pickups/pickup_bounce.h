#pragma once
// The collect bounce every pickup and the level's goal share: the clip, a lift to 15 over 0.2 s and two
// ping-pong round trips of a 1.5 scale; onEnd runs when the bounce ends.
#include <functional>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/render/particle_system.h"

namespace pickup_bounce {

void PlayThroughSoundManager(const engine::Ref<engine::AudioClip>& clip);
void Play(const engine::Ref<engine::GameObject>& go, const engine::Ref<engine::AudioClip>& clip,
          std::function<void()> onEnd);
// The effect, the clip and the counter's bump of an award.
void PlayAward(const engine::Ref<engine::ParticleSystem>& effect, const engine::Ref<engine::AudioClip>& clip);
// What an award of at least one coin adds to its score: PlayAward and the coins.
void PayCoins(const engine::Ref<engine::ParticleSystem>& effect, const engine::Ref<engine::AudioClip>& clip,
              int coins);
// The flight of a collected pickup to its HUD counter over 0.5 s, shrinking to nothing; without a counter
// in the scene it shrinks where it stands. The pickup is kept.
void FlyTo(const engine::Ref<engine::GameObject>& go, std::optional<engine::Vector3> target);

}  // namespace pickup_bounce
