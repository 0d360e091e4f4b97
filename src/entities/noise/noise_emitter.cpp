/*
 * Makes a noise in a fixed order: check what is needed, play the effects, then report the cell to
 * the notifier and last to the listeners. The listener list is static and shared by all emitters,
 * so it is cleared through registered hooks and not with an emitter.
 */
#include "entities/noise/noise_emitter.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/math/mathf.h"
#include "world/grid/cell_move_notifier.h"

using engine::CastToInt;

void NoiseEmitter::Emit() {
  // A scene error: nothing is shown, played or told, so no guard hears a noise that never sounded.
  const char* missing = nullptr;
  // The chain stops at the first thing lacking, so the error names one even if several are absent.
  if (visual == nullptr) missing = "visual";
  else if (burst == nullptr) missing = "burst";
  else if (SoundManager::Instance() == nullptr) missing = "sound manager in the scene";
  if (missing != nullptr) {
    engine::Debug::LogError("NoiseEmitter: " + gameObject()->name() + " has no " + missing + "; no noise is made");
    return;
  }
  visual->SetActive(false);
  burst->Play();
  SoundManager::Instance()->PlaySound(clip);
  engine::Debug::LogError("NoiseEmitter: a noise sounds");
  const engine::Vector3 cell = UpdateCell();
  const int x = CastToInt(cell.x);
  const int y = CastToInt(cell.y);
  const int z = CastToInt(cell.z);
  CellMoveNotifier::Raise(static_cast<CellMovedKind>(notifyKind), x, y, z);
  if (!noiseMade_.Empty()) noiseMade_.Invoke(x, y, z, range);
}

void NoiseEmitter::RegisterClassWideReset() {
  // The static list outlives a scene, and handlers from the old one would stay in it without these
  // hooks.
  EventBus::AddClassWideReset("NoiseEmitter.NoiseMade", [] { ClearListeners(); });
  engine::Engine::AddResetHook("NoiseEmitter.NoiseMade", [] { ClearListeners(); });
}
