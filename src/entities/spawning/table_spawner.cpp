/*
 * Fills the spawner's place at start: it finds the chunk by row, asks the spawn table for an
 * entry, loads the prefab that entry names and creates it as a child of the spawner. The entry's
 * id then goes to the new object's pickup. A failed step logs an error and stops there, while an
 * empty pick ends the work silently.
 */
#include "entities/spawning/table_spawner.h"

#include <string>

#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "entities/pickups/pickup_base.h"
#include "world/spawning/spawn_table.h"
#include "world/track/track_manager.h"

namespace {
constexpr float kCellDepth = 9.0f;
}

// With cells 9 deep, z 31 gives 3.44 and so row 3, while 13.5 and 22.5 both give row 2.
int TableSpawner::Row() const { return engine::Mathf::RoundToInt(transform()->position().z / kCellDepth); }

void TableSpawner::Start() {
  engine::Ref<TrackManager> track = TrackManager::Instance();
  chunk = track != nullptr ? track->FindChunk(Row()) : engine::Ref<TrackChunk>();
  if (placeholder != nullptr) placeholder->SetActive(false);
  // Stopped here so that the effect plays only once the table has returned an entry.
  if (spawnEffect != nullptr) spawnEffect->Stop();
  SpawnFromTable(chunk);
}

void TableSpawner::SpawnFromTable(const engine::Ref<TrackChunk>& from) {
  if (from == nullptr) {
    engine::Debug::LogError("TableSpawner: " + gameObject()->name() + " at row " + std::to_string(Row()) +
                            " is in no track chunk; nothing spawns");
    return;
  }
  const std::optional<SpawnEntry> entry = SpawnTable::Pick(from);
  if (!entry.has_value()) return;
  const SpawnEntry& picked = entry.value();
  if (spawnEffect != nullptr) spawnEffect->Play();
  engine::Debug::Log("TableSpawner: spawning " + picked.prefabName);
  const std::string path = SpawnTable::ResourcePrefix + picked.prefabName;
  engine::Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(path);
  if (prefab == nullptr) {
    engine::Debug::LogError("TableSpawner: no spawn resource '" + path + "'");
    return;
  }
  engine::Ref<engine::GameObject> item = engine::Instantiate(prefab, transform()->position(),
                                                             engine::Quaternion::identity(), transform());
  engine::Ref<PickupBase> pickup = item->GetComponent<PickupBase>();
  // The item is already placed by now, so it stays in the scene even without a pickup; only the id
  // is not passed on.
  if (pickup == nullptr) {
    engine::Debug::LogError("TableSpawner: '" + path + "' carries no pickup to take the spawn id");
    return;
  }
  pickup->spawnId = picked.id;
}
