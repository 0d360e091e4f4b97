#include "entities/pickers/cell_target_picker.h"

#include <utility>

#include "engine/clr/log.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "entities/effects/screen_hooks.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

using engine::Ref;
using engine::Vector3;

void CellTargetPicker::Awake() {
  if (Ref<engine::Transform> root = transform()->Find(MarkersRootName); root != nullptr) markersRoot = root->gameObject();
  else engine::Debug::LogError(gameObject()->name() + ": no child named " + MarkersRootName + " holds the markers");
}

void CellTargetPicker::Open() {
  if (hidePlayer) {
    if (Ref<PlayerCharacter> player = PlayerCharacter::Current(); player != nullptr) player->HideModel();
  }
  gameObject()->SetActive(true);
  if (isOpen) Close();
  else ShowMarkers();
}

void CellTargetPicker::ShowMarkers() {
  if (markersRoot != nullptr) markersRoot->transform()->set_localScale(Vector3::one());
  Ref<TrackManager> track = TrackManager::Instance();
  const Vector3 cell = PlayerCharacter::CurrentCell();
  const float reference = track != nullptr ? track->GetHeight(cell.x, cell.y, cell.z) : 0.0f;
  for (const Ref<HeightCulledEntity>& target : targets)
    if (target != nullptr) target->UpdateVisibility(reference, heightTolerance);
  isOpen = true;
  // The picker's own hold: closing gives back only this one, never another source's slow motion.
  ScreenHooks::HoldSlowTime(this);
  holding_ = true;
  if (markersRoot == nullptr) return;
  markersRoot->SetActive(true);
  markersRoot->transform()->set_localScale(Vector3::zero());
  TweenMarkers(Vector3::one(), {});
}

void CellTargetPicker::Close() {
  if (isOpen) closedFrame_ = engine::Time::frameCount();
  isOpen = false;
  if (holding_) ScreenHooks::ReleaseSlowTime(this);
  holding_ = false;
  if (markersRoot != nullptr) {
    Ref<engine::GameObject> root = markersRoot;
    TweenMarkers(Vector3::zero(), [root] {
      if (root != nullptr) root->SetActive(false);
    });
  }
  if (hidePlayer) {
    if (Ref<PlayerCharacter> player = PlayerCharacter::Current(); player != nullptr) player->ShowModel();
  }
  gameObject()->SetActive(false);
}

void CellTargetPicker::TweenMarkers(Vector3 to, std::function<void()> done) {
  // A reopening within the closing tween must not have the old tween hide the new markers.
  engine::tween::Cancel(markersTweenId_);
  auto handle = engine::tween::Scale(markersRoot, to, MarkerTweenTime);
  if (done) handle.SetOnComplete(std::move(done));
  markersTweenId_ = handle.Id();
}

void CellTargetPicker::OnDestroy() {
  if (holding_) ScreenHooks::ReleaseSlowTime(this);
  holding_ = false;
}

void CellTargetPicker::OnCellChosen(int /*x*/, int /*y*/, int /*z*/) {
  engine::Debug::LogError("CellTargetPicker: this picker does nothing with a chosen cell");
}

void CellTargetPicker::Update() {
  if (markersRoot == nullptr || !markersRoot->activeSelf()) return;
  if (!engine::Input::GetMouseButtonUp(0)) return;
  TapAt(engine::Input::mousePosition());
}

bool CellTargetPicker::TapAt(Vector3 screenPoint) {
  if (auto events = engine::EventSystem::current(); events != nullptr && events->currentSelectedGameObject() != nullptr)
    return false;
  Ref<engine::Camera> camera = engine::Camera::main();
  if (camera == nullptr) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, TapDistance)) return false;
  Ref<engine::GameObject> hitObject = hit.collider->gameObject();
  engine::Debug::Log("CellTargetPicker: tap hit " + hitObject->name());
  // Only a shown marker of this picker is a cell on offer: a guard, a tile or another picker's marker is not.
  Ref<HeightCulledEntity> marker = ShownMarkerOf(hitObject);
  if (marker == nullptr) return false;
  // The cell the marker was shown for, not where it stands now: while the markers grow in they pass
  // through the cells between, and a marker carried by the player stands a hair off its corner after the
  // pose arithmetic (truncating 35.99998 would choose the cell before it).
  const Vector3 cell = marker->ShownCell();
  OnCellChosen(static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z));
  return true;
}

bool CellTargetPicker::TakesTouch() const { return isOpen || closedFrame_ == engine::Time::frameCount(); }

Ref<HeightCulledEntity> CellTargetPicker::ShownMarkerOf(const Ref<engine::GameObject>& hit) const {
  if (hit == nullptr || !isOpen) return {};
  for (const Ref<HeightCulledEntity>& target : targets)
    if (target != nullptr && target->gameObject() == hit && hit->activeInHierarchy()) return target;
  return {};
}
