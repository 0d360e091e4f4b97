/*
 * Flattens several meshes into one vertex list, built aside first so a part may be the very mesh
 * being replaced.
 */
#include "engine/render/mesh.h"

namespace engine {

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts) {
  List<Vector3> merged;
  for (const CombineInstance& part : parts) {
    if (part.mesh == nullptr) continue;
    for (const Vector3& v : part.mesh->vertices)
      merged.Add(part.transform == nullptr ? v : part.transform->TransformPoint(v));
  }
  vertices = std::move(merged);
}

}  // namespace engine
