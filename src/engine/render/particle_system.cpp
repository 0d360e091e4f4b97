/*
 * Runs the play-state commands through ForSystems, which picks the systems a command reaches, and
 * keeps flags and counters in step.
 */
#include "engine/render/particle_system.h"

#include "engine/object/game_object.h"

namespace engine {

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
  if (!withChildren || !Owner()) {
    f(*this);
    return;
  }
  // The activity test is waived for the system the call was made on, so it obeys even on an
  // inactive object.
  for (const Ref<ParticleSystem>& ps : GetComponentsInChildren<ParticleSystem>(true))
    if (ps.Get() == this || ps->Owner()->activeInHierarchy()) f(*ps.Get());
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    ps.playing_ = true;
    ps.paused_ = false;
    ++ps.playCount_;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    ps.playing_ = false;
    ps.paused_ = false;
    ++ps.stopCount_;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) {
    // Pausing a stopped system does nothing, so paused_ is true only while playing_ is.
    if (ps.playing_) ps.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& ps) { ps.particles_ = 0; });
}

void ParticleSystem::Emit(int count) {
  if (count < 1) return;
  emitted_ += count;
  particles_ += count;
}

}  // namespace engine
