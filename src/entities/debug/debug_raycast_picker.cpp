/*
 * Casts a ray from the main camera through the pointer on each frame the button is down, and logs
 * the first object hit.
 */
#include "entities/debug/debug_raycast_picker.h"

#include "engine/clr/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "entities/debug/developer_tools.h"

void DebugRaycastPicker::Start() {
  if (!DeveloperTools::enabled) set_enabled(false);
}

void DebugRaycastPicker::Update() {
  if (!engine::Input::GetMouseButton(0)) return;
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (camera == nullptr) return;
  engine::RaycastHit hit;
  // A miss returns here, because hit.collider can be read only after a hit.
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, MaxDistance)) return;
  engine::Debug::Log("DebugRaycastPicker: under the pointer: " + hit.collider->gameObject()->name());
}
