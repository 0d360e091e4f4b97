#pragma once
// MeshFilter: holds the mesh its object draws, as a value of its own.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
  ENGINE_OBJECT(MeshFilter, Component)

  MeshFilter() = default;

  Mesh sharedMesh;

  static void Describe(TypeBuilder<MeshFilter>& t) { t.Field("sharedMesh", &MeshFilter::sharedMesh); }
};

}  // namespace engine
