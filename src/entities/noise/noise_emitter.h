#pragma once
// An object that makes a noise on its cell: a burst and a sound, its cell reported to the cell-move
// notifier, and the cell and range told to every listening guard.
#include "engine/audio/audio_clip.h"
#include "engine/clr/event.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "world/grid/grid_entity.h"

class NoiseEmitter : public GridEntity {
  ENGINE_OBJECT(NoiseEmitter, GridEntity)

 public:
  // Handlers take (x, y, z, range) and run in the order added.
  using NoiseEvent = engine::Event<int, int, int, int>;
  using NoiseHandler = NoiseEvent::Fn;

  int notifyKind = 0;
  // Cells (Chebyshev distance on the grid, height ignored); callers may overwrite it before emitting.
  int range = 0;
  engine::Ref<engine::ParticleSystem> burst;
  engine::Ref<engine::GameObject> visual;
  engine::Ref<engine::AudioClip> clip;

  // Hides the visual, plays the burst and the clip, reports the cell to the cell-move notifier, then
  // tells every listener the cell and the range. An emitter may sound any number of times.
  void Emit();

  template <class T, class C>
  static void AddNoiseHandler(T* target, void (C::*method)(int, int, int, int)) {
    noiseMade_.Add(target, method);
  }
  template <class T, class C>
  static void RemoveNoiseHandler(T* target, void (C::*method)(int, int, int, int)) {
    noiseMade_.Remove(target, method);
  }
  static NoiseEvent::Token AddNoiseHandler(engine::EventOwner owner, NoiseHandler handler) {
    return noiseMade_.Add(std::move(owner), std::move(handler));
  }
  static void RemoveNoiseHandler(NoiseEvent::Token token) { noiseMade_.Remove(token); }
  static int NoiseHandlerCount() { return noiseMade_.Count(); }
  // Every scene starts with no noise listeners.
  static void ClearListeners() { noiseMade_.Clear(); }
  // Clears the listeners whenever a bus wakes or a scene loads, and when an engine is torn down.
  static void RegisterClassWideReset();

  static void Describe(engine::TypeBuilder<NoiseEmitter>& t) {
    t.Field("notifyKind", &NoiseEmitter::notifyKind)
        .Field("range", &NoiseEmitter::range)
        .Field("burst", &NoiseEmitter::burst)
        .Field("visual", &NoiseEmitter::visual)
        .Field("clip", &NoiseEmitter::clip)
        .Method("Emit", &NoiseEmitter::Emit);
  }

 private:
  inline static NoiseEvent noiseMade_;
};
