/*
 * Writes one material value into each listed renderer and skips null entries.
 */
#include "entities/behaviours/material_swapper.h"

void MaterialSwapper::Apply(engine::Material material) {
  for (const engine::Ref<engine::Renderer>& renderer : renderers)
    if (renderer != nullptr) renderer->material = material;
}
