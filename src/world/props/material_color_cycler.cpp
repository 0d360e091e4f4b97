#include "world/props/material_color_cycler.h"

#include "engine/tween/tween.h"

void MaterialColorCycler::Start() { NextStep(); }

void MaterialColorCycler::NextStep() {
  // With no colour to go to there is no cycle: the index would have nothing to point at.
  if (colors.Count() == 0) return;
  const engine::Color from = cycledMaterial->material.color;
  const engine::Color to = colors[colorIndex];
  colorIndex = colorIndex + 1 == colors.Count() ? 0 : colorIndex + 1;
  engine::Ref<MaterialColorCycler> self(this);
  engine::Ref<engine::Renderer> target = cycledMaterial;
  Hold(engine::tween::Value(gameObject(), from, to, cycleTime,
                            [target](engine::Color c) {
                              if (target != nullptr) target->material.color = c;
                            })
           .SetOnComplete([self] {
             if (self != nullptr) self->NextStep();
           }));
}
