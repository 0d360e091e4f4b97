#pragma once
// Placeholder for the camera that follows the player (its issue builds the follow and the drift): it
// keeps what it was last told, the place it snapped to and the target it follows, and moves nothing.
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/transform.h"

class CameraFollow : public engine::MonoBehaviour {
  ENGINE_OBJECT(CameraFollow, engine::MonoBehaviour)

 public:
  static engine::Ref<CameraFollow> Instance() { return instance_; }

  engine::Vector3 lastSnap;
  int snapCount = 0;
  engine::Ref<engine::Transform> target;

  void Awake() override { instance_ = engine::Ref<CameraFollow>(this); }
  // Places the camera at once.
  void SnapTo(engine::Vector3 position) {
    lastSnap = position;
    ++snapCount;
  }
  void SetTarget(engine::Ref<engine::Transform> follow) { target = std::move(follow); }

 private:
  inline static engine::Ref<CameraFollow> instance_;
};
