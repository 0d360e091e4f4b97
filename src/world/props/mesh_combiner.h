#pragma once
// Merges the meshes of its children (and its own) into one mesh on its own filter when it starts.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class MeshCombiner : public engine::MonoBehaviour {
  ENGINE_OBJECT(MeshCombiner, engine::MonoBehaviour)

  void Start() override;
};
