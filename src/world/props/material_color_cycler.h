#pragma once
// Eases a renderer's colour through a list of colours, one after the other, for ever.
#include "engine/clr/collections.h"
#include "engine/math/color.h"
#include "engine/object/reflect.h"
#include "world/props/prop_motion.h"
#include "engine/render/renderer.h"

class MaterialColorCycler : public PropMotion {
  ENGINE_OBJECT(MaterialColorCycler, PropMotion)

  // The renderer whose material is tinted: a material is a value owned by its renderer here.
  engine::Ref<engine::Renderer> cycledMaterial;
  float cycleTime = 0.5f;
  engine::List<engine::Color> colors;
  int colorIndex = 0;

  void Start() override;
  // Tweens to the colour at colorIndex and moves the index on; nothing when there are no colours.
  void NextStep();

  static void Describe(engine::TypeBuilder<MaterialColorCycler>& t) {
    t.Field("cycledMaterial", &MaterialColorCycler::cycledMaterial)
        .Field("cycleTime", &MaterialColorCycler::cycleTime)
        .Field("colors", &MaterialColorCycler::colors)
        .Field("colorIndex", &MaterialColorCycler::colorIndex);
  }
};
