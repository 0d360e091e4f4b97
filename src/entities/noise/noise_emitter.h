#pragma once
// An object that makes a noise on its cell, as far as the continue reaches it: its range and the call
// that makes the noise, which is counted. Telling the guards in range comes with the guards' hearing.
#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "world/grid/grid_entity.h"

class NoiseEmitter : public GridEntity {
  ENGINE_OBJECT(NoiseEmitter, GridEntity)

  int notifyKind = 0;
  // Cells (Chebyshev distance on the grid, height ignored); callers may overwrite it before emitting.
  int range = 0;
  engine::Ref<engine::ParticleSystem> burst;
  engine::Ref<engine::GameObject> visual;
  engine::Ref<engine::AudioClip> clip;

  int emitCount = 0;

  void Emit() { ++emitCount; }

  static void Describe(engine::TypeBuilder<NoiseEmitter>& t) {
    t.Field("notifyKind", &NoiseEmitter::notifyKind)
        .Field("range", &NoiseEmitter::range)
        .Field("burst", &NoiseEmitter::burst)
        .Field("visual", &NoiseEmitter::visual)
        .Field("clip", &NoiseEmitter::clip)
        .Method("Emit", &NoiseEmitter::Emit);
  }
};
