#pragma once
// The burst of a noise-making effect (the decoy, the continue): a copy of the prefab at a point grows to
// 1.25 over 0.25 s, then its NoiseEmitter sounds with range 20, so every guard within 20 cells hears it.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"

namespace noise_burst {

constexpr int Range = 20;

// The live copy; `burstLog` is the error-level line written as the noise sounds.
engine::Ref<engine::GameObject> Spawn(const engine::Ref<engine::GameObject>& prefab, engine::Vector3 at,
                                      const std::string& burstLog);

}  // namespace noise_burst
