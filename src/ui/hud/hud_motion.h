#pragma once
// The motions and lookups the HUD widgets share: the world point of a widget's centre, the pop through a
// peak scale, the sideways nudge of a shake or wiggle, and a clip through the sound manager.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace hud_motion {

// The centre of the transform's UI rectangle in world space; a plain transform's own position.
engine::Vector3 RectCentreWorld(const engine::Ref<engine::Transform>& transform);

// Scales `go` to `peak` over `half`; at the peak runs atPeak and scales back to 1 over `half`, handing
// that tween's id to backStarted. Returns the first tween's id. Both tweens die with `owner`.
int PopThroughPeak(const engine::Ref<engine::GameObject>& go, float peak, float half,
                   const engine::Ref<engine::Object>& owner, std::function<void()> atPeak,
                   std::function<void(int)> backStarted = nullptr);

// Moves `go`'s local x by `offset` and back over `time`, three round trips; nothing while the tween with
// id `running` still runs. Returns the id of the tween that moves it.
int Nudge(const engine::Ref<engine::GameObject>& go, float offset, float time, int running);

void PlayClip(const engine::Ref<engine::AudioClip>& clip);

}  // namespace hud_motion
