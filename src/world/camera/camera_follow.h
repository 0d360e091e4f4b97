#pragma once
// The camera that follows the current player, as far as play reaches it so far: it remembers where it was
// snapped to and what it follows. Its motion comes with the camera's own work.
#include <utility>

#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/transform.h"

class CameraFollow : public engine::MonoBehaviour {
  ENGINE_OBJECT(CameraFollow, engine::MonoBehaviour)

 public:
  // The last snap position and the followed transform.
  engine::Vector3 snappedTo;
  engine::Ref<engine::Transform> target;
  int snaps = 0;

  // None unless a scene places a camera follow.
  static engine::Ref<CameraFollow> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<CameraFollow>(this); }

  void SnapTo(engine::Vector3 position) {
    snappedTo = position;
    ++snaps;
  }
  void SetTarget(engine::Ref<engine::Transform> newTarget) { target = std::move(newTarget); }

 private:
  inline static engine::Ref<CameraFollow> instance_;
};
