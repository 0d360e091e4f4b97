/*
 * Bakes the meshes found under this object into one for its own filter, in a single pass at start;
 * child parts stay switched off afterwards.
 */
#include "world/props/mesh_combiner.h"

#include <vector>

#include "engine/clr/log.h"
#include "engine/render/mesh_filter.h"

void MeshCombiner::Start() {
  const std::string& name = gameObject()->name();
  engine::Debug::LogError(name + ": combining its meshes");
  const std::vector<engine::Ref<engine::MeshFilter>> filters =
      gameObject()->GetComponentsInChildren<engine::MeshFilter>();
  engine::Debug::Log(name + ": " + std::to_string(filters.size()) + " meshes to combine");
  // The parts are copied first: the own filter is one of them and takes the result.
  std::vector<engine::Mesh> meshes;
  meshes.reserve(filters.size());
  std::vector<engine::CombineInstance> parts;
  for (const engine::Ref<engine::MeshFilter>& filter : filters) {
    meshes.push_back(filter->sharedMesh);
    filter->gameObject()->SetActive(false);
  }
  // The pointers into meshes are taken only once it has stopped growing, since a reallocation
  // would leave them dangling.
  for (std::size_t i = 0; i < filters.size(); ++i) parts.push_back({&meshes.at(i), filters.at(i)->transform()});
  engine::Mesh combined;
  combined.CombineMeshes(parts);
  gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh = std::move(combined);
  // The loop switched this object off too if its own filter was among the parts.
  gameObject()->SetActive(true);
  engine::Debug::Log(name + ": meshes combined");
}
