#pragma once
// A gate tile at the start of a stretch of track, on a cell the chunk marks as a start-gate cell: the
// player who moves onto it starts the run, and the gate and the gates linked with it leave the track in
// a burst.
#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "world/grid/grid_actor.h"

class StartGate : public GridActor {
  ENGINE_OBJECT(StartGate, GridActor)

 public:
  StartGate() { kind = ActorKind::StartGate; }

  // The gates that disappear together with this one.
  engine::List<engine::Ref<StartGate>> group;
  // Played where the gate stood; it outlives the gate by BurstLifetime seconds.
  engine::Ref<engine::ParticleSystem> burst;
  // Played with the burst when set.
  engine::Ref<engine::AudioClip> clip;

  static constexpr float BurstLifetime = 3.0f;

  // The player moved onto the gate: the run starts (outside the first-run level), the gate and its group
  // leave the track, and the start-gate-passed event is raised.
  void Take();
  // Out of the track's actors, its cell plain floor, the group cleared too when asked (their own groups
  // are not followed), the burst released and the gate's object deactivated.
  void Clear(bool withGroup);
  // The burst and sound where the gate stood; nothing without a burst.
  void ReleaseBurst();
  // The delayed call that destroys the burst's object.
  void DestroyBurst();

  static void Describe(engine::TypeBuilder<StartGate>& t) {
    t.Field("group", &StartGate::group)
        .Field("burst", &StartGate::burst)
        .Field("clip", &StartGate::clip)
        .Method("DestroyBurst", &StartGate::DestroyBurst);
  }
};
