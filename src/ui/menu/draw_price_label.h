#pragma once
// Lights up the prize draw's price once the coin balance can pay it; nothing turns it back.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"

class DrawPriceLabel : public engine::MonoBehaviour {
  ENGINE_OBJECT(DrawPriceLabel, engine::MonoBehaviour)

 public:
  engine::Material affordableMaterial;

  // Every frame, so the label lights up the moment the balance passes the price.
  void Update() override { Refresh(); }
  // With more coins than the price: the label's graphic turns white (the graphics of this engine carry no
  // material, so affordableMaterial is kept for the renderer that draws them).
  void Refresh();

  static void Describe(engine::TypeBuilder<DrawPriceLabel>& t) {
    t.Field("affordableMaterial", &DrawPriceLabel::affordableMaterial).Method("Refresh", &DrawPriceLabel::Refresh);
  }
};
