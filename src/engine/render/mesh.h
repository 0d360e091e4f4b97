#pragma once
// A mesh as a plain value: only its vertices are kept, enough to tell what a combine merged and where.
#include <vector>

#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

namespace engine {

struct Mesh;

// One part of a combine: a mesh and the transform whose local-to-world mapping moves its vertices.
struct CombineInstance {
  const Mesh* mesh = nullptr;
  Ref<Transform> transform;
};

struct Mesh {
  ENGINE_RECORD(Mesh)

  List<Vector3> vertices;

  // Replaces the vertices with every part's, moved into world space, in order. A part without a transform
  // keeps its vertices as they are.
  void CombineMeshes(const std::vector<CombineInstance>& parts);

  static void Describe(TypeBuilder<Mesh>& t) { t.Field("vertices", &Mesh::vertices); }
};

}  // namespace engine
