/*
 * Builds the shared motions from tweens and hands their ids back; no state is kept here, so each
 * widget stores the ids it wants to check or cancel.
 */
#include "ui/hud/hud_motion.h"

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "entities/pickups/pickup_bounce.h"

namespace tween = engine::tween;
using engine::Vector3;

namespace hud_motion {

Vector3 RectCentreWorld(const engine::Ref<engine::Transform>& transform) {
  if (engine::Ref<engine::RectTransform> rect = transform.As<engine::RectTransform>(); rect != nullptr) {
    // The rectangle's centre is in local space and differs from the transform's position when the
    // pivot is off centre.
    const engine::Vector2 centre = rect->rect().center();
    return rect->TransformPoint(Vector3(centre.x, centre.y, 0.0f));
  }
  return transform->position();
}

int PopThroughPeak(const engine::Ref<engine::GameObject>& go, float peak, float half,
                   const engine::Ref<engine::Object>& owner, std::function<void()> atPeak,
                   std::function<void(int)> backStarted) {
  // The returned id covers the way up alone. A caller that must be able to cancel the way back
  // needs backStarted as well.
  return tween::Scale(go, Vector3(peak, peak, peak), half)
      .SetOnComplete([go, half, owner, atPeak = std::move(atPeak), backStarted = std::move(backStarted)] {
        if (atPeak) atPeak();
        const int back = tween::Scale(go, Vector3(1.0f, 1.0f, 1.0f), half).SetOwner(owner).Id();
        if (backStarted) backStarted(back);
      })
      .SetOwner(owner)
      .Id();
}

int Nudge(const engine::Ref<engine::GameObject>& go, float offset, float time, int running) {
  // A nudge begun midway would take the shifted x as its rest: started at 3 with an offset of 5,
  // it would swing to 8 and settle at 3.
  if (tween::IsTweening(running)) return running;
  return tween::MoveLocalX(go, go->transform()->localPosition().x + offset, time).SetLoopPingPong(3).Id();
}

void PlayClip(const engine::Ref<engine::AudioClip>& clip) { pickup_bounce::PlayThroughSoundManager(clip); }

}  // namespace hud_motion
