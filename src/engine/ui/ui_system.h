#pragma once
// The per-engine UI pass. In the input phase it places the root canvases, lets the current EventSystem
// handle the pointer, then coasts the scroll rects; before drawing it places the canvases again, as the
// camera may have moved in LateUpdate.
#include <vector>

#include "engine/loop/engine.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;
class EventSystem;
class Graphic;

class UiSystem final : public EngineSubsystem {
 public:
  // This engine's pass, created on first use.
  static UiSystem& Current();

  void OnPhase(FramePhase phase) override;
  void AlignCanvases();

  // Raycast-target graphics under the screen point, topmost (last drawn) first: enabled, on active
  // objects, under an enabled canvas, with no CanvasGroup above blocking raycasts. Root canvases draw by
  // sortingOrder then creation; within one, later siblings and deeper children draw later.
  std::vector<Ref<Graphic>> RaycastAll(Vector2 screenPoint) const;
  Ref<Graphic> RaycastTopmost(Vector2 screenPoint) const;
  // The camera a graphic's root canvas shows through (none for a screen-plane canvas).
  static Ref<Camera> EventCameraOf(const Graphic& graphic);

  void AddEventSystem(EventSystem& system);
  void RemoveEventSystem(const EventSystem& system);
  Ref<EventSystem> currentEventSystem() const;

 private:
  std::vector<Ref<EventSystem>> systems_;
};

}  // namespace engine
