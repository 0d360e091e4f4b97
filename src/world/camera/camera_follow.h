#pragma once
// The game camera: it glides after each step of the character it follows, keeping the offset it had when
// the character became its target, over a multiple of the step's own duration. It never shakes.
#include <functional>

#include "engine/clr/event.h"
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "world/grid/grid_actor.h"

class CameraFollow : public engine::MonoBehaviour {
  ENGINE_OBJECT(CameraFollow, engine::MonoBehaviour)

 public:
  // A character's move event: (target position, step duration) when a step starts.
  using MovedEvent = engine::Event<engine::Vector3, float>;
  // The characters live a room above; their registration tells the camera where a character's move event
  // is (none for an actor that is not a character or has died).
  using MovedEventFn = std::function<MovedEvent*(const engine::Ref<GridActor>&)>;
  static inline MovedEventFn movedEventOf;

  float followTimeFactor = 2.0f;
  float retargetTimeFactor = 1.5f;
  bool followX = false;
  float minX = 1.0f;
  float maxX = 1.0f;
  bool followY = false;
  bool followZ = false;
  int followEase = 0;
  engine::Vector3 offset;
  engine::Ref<engine::Transform> cachedTransform;
  // None until the first follow, so that one takes the plain time.
  int moveTweenId = -1;
  engine::Vector3 goal;
  engine::Ref<GridActor> followTarget;

  // None unless a scene places a camera follow.
  static engine::Ref<CameraFollow> Instance() { return instance_; }

  void Awake() override;
  // Follows the current player.
  void Start() override;
  // Moves the subscription to the character and fixes the offset from where both stand now.
  void SetTarget(engine::Ref<GridActor> character);
  // Puts the camera at once where following `position` leads; a running follow tween is cancelled so it
  // cannot drag the camera back.
  void SnapTo(engine::Vector3 position);

  static void Describe(engine::TypeBuilder<CameraFollow>& t) {
    t.Field("followTimeFactor", &CameraFollow::followTimeFactor)
        .Field("retargetTimeFactor", &CameraFollow::retargetTimeFactor)
        .Field("followX", &CameraFollow::followX)
        .Field("minX", &CameraFollow::minX)
        .Field("maxX", &CameraFollow::maxX)
        .Field("followY", &CameraFollow::followY)
        .Field("followZ", &CameraFollow::followZ)
        .Field("followEase", &CameraFollow::followEase)
        .Field("moveTweenId", &CameraFollow::moveTweenId);
  }

 private:
  void OnTargetMoved(engine::Vector3 position, float duration);
  // The camera position that keeps the offset to `position` on the followed axes.
  engine::Vector3 GoalFor(engine::Vector3 position) const;
  MovedEvent* MovedEventOf(const engine::Ref<GridActor>& character) const;

  inline static engine::Ref<CameraFollow> instance_;
};
