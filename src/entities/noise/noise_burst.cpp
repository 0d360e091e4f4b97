/*
 * Copies a prefab and leaves the noise to the completion of its growth tween, so the caller holds
 * the object before anything sounds.
 */
#include "entities/noise/noise_burst.h"

#include "engine/clr/log.h"
#include "engine/math/quaternion.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tween.h"
#include "entities/noise/noise_emitter.h"

namespace noise_burst {

engine::Ref<engine::GameObject> Spawn(const engine::Ref<engine::GameObject>& prefab, engine::Vector3 at,
                                      const std::string& burstLog) {
  engine::Ref<engine::GameObject> effect = engine::Instantiate(prefab, at, engine::Quaternion::identity());
  engine::tween::Scale(effect, engine::Vector3(1.25f, 1.25f, 1.25f), 0.25f).SetLoopOnce().SetOnComplete([effect, burstLog] {
    engine::Debug::LogError(burstLog);
    // The copy may have been destroyed while it grew; the log line is written even then.
    if (effect == nullptr) return;
    engine::Ref<NoiseEmitter> noise = effect->GetComponent<NoiseEmitter>();
    if (noise == nullptr) {
      engine::Debug::LogError("noise burst: '" + effect->name() + "' has no NoiseEmitter");
      return;
    }
    // Set before Emit, which passes the field's current value on to the listeners.
    noise->range = Range;
    noise->Emit();
  });
  return effect;
}

}  // namespace noise_burst
