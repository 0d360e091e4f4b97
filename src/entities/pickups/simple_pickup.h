#pragma once
// A pickup that only bounces and pays its award: coins and plain score pickups.
#include "entities/pickups/pickup_base.h"

class SimplePickup : public PickupBase {
  ENGINE_OBJECT(SimplePickup, PickupBase)

 public:
  void Collect() override { PlayCollect(); }

  static void Describe(engine::TypeBuilder<SimplePickup>&) {}
};
