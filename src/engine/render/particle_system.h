#pragma once
// ParticleSystem: no particles are simulated; plays, stops and emissions are counted for tests. A system
// plays from Play until Stop.
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace engine {

class ParticleSystem final : public Component {
  ENGINE_OBJECT(ParticleSystem, Component)

  ParticleSystem() = default;

  // The emission module's switch: kept for the code that turns it on and off, nothing is simulated.
  bool emissionEnabled = true;

  // withChildren: the systems on active descendants follow, as effects built of several systems need.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Adds particles at once, whether playing or not; a count below 1 adds none.
  void Emit(int count);
  void Clear(bool withChildren = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_; }
  // What has happened to this system.
  int playCount() const { return playCount_; }
  int stopCount() const { return stopCount_; }
  int emittedCount() const { return emitted_; }
  // Emitted since the last Clear (nothing ever dies away).
  int particleCount() const { return particles_; }

  // The colour new particles start with.
  Color startColor = Color::white();

  static void Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("startColor", &ParticleSystem::startColor)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Method("Play", &ParticleSystem::PlayAll).Method("Stop", &ParticleSystem::StopAll);
  }

 private:
  template <class F>
  void ForSystems(bool withChildren, F&& f);
  void PlayAll() { Play(true); }
  void StopAll() { Stop(true); }

  bool playing_ = false;
  bool paused_ = false;
  int playCount_ = 0;
  int stopCount_ = 0;
  int emitted_ = 0;
  int particles_ = 0;
};

}  // namespace engine
