/*
 * Decides whether a marker is offered by asking the track about the cell the marker stands on.
 */
#include "entities/pickers/height_culled_entity.h"

#include <cmath>

#include "world/track/track_manager.h"

void HeightCulledEntity::UpdateVisibility(float referenceHeight, float tolerance) {
  const engine::Vector3 cell = UpdateCell();
  // Recorded even when the marker ends up hidden.
  shownCell_ = cell;
  engine::Ref<TrackManager> track = TrackManager::Instance();
  bool visible = false;
  if (track != nullptr) {
    const int x = static_cast<int>(cell.x);
    const int z = static_cast<int>(cell.z);
    // With tolerance 5 and reference 2, height 7 still shows and 7.5 does not.
    visible = track->GetCellCode(x, 0, z) == 0 && tolerance >= std::abs(track->GetHeight(x, 0, z) - referenceHeight);
  }
  gameObject()->SetActive(visible);
}
