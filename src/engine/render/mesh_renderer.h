/*
 * A concrete renderer that adds no state to its base.
 */
#pragma once
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
  ENGINE_OBJECT(MeshRenderer, Renderer)

  MeshRenderer() = default;
};

}  // namespace engine
