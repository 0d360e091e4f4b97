#pragma once
// Keeps a UI element over a world object: while `follow` is set it is placed every frame over `target`'s
// screen point, in its canvas rectangle's space.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

class WorldMarker : public engine::MonoBehaviour {
  ENGINE_OBJECT(WorldMarker, engine::MonoBehaviour)

 public:
  engine::Ref<engine::RectTransform> canvasRect;
  engine::Ref<engine::Transform> target;
  bool follow = false;
  engine::Vector3 screenPoint;
  engine::Vector2 localPoint;
  // None: the main camera.
  engine::Ref<engine::Camera> worldCamera;

  static engine::Ref<WorldMarker> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<WorldMarker>(this); }
  void Update() override {
    if (follow) UpdatePosition();
  }
  void UpdatePosition();

  static void Describe(engine::TypeBuilder<WorldMarker>& t) {
    t.Field("canvasRect", &WorldMarker::canvasRect)
        .Field("target", &WorldMarker::target)
        .Field("follow", &WorldMarker::follow)
        .Field("screenPoint", &WorldMarker::screenPoint)
        .Field("localPoint", &WorldMarker::localPoint)
        .Field("worldCamera", &WorldMarker::worldCamera);
  }

 private:
  inline static engine::Ref<WorldMarker> instance_;
};
