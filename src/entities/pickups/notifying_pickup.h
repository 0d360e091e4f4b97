#pragma once
// A pickup that also tells class-wide listeners it was collected.
#include <functional>

#include "engine/clr/collections.h"
#include "entities/pickups/pickup_base.h"

class NotifyingPickup;
using PickupCollectedHandler = std::function<void(engine::Ref<NotifyingPickup>)>;

class NotifyingPickup : public PickupBase {
  ENGINE_OBJECT(NotifyingPickup, PickupBase)

 public:
  // Returns a token for RemoveCollectedHandler.
  static int AddCollectedHandler(PickupCollectedHandler handler);
  static void RemoveCollectedHandler(int token);

  void Collect() override;

  static void Describe(engine::TypeBuilder<NotifyingPickup>&) {}

 private:
  struct Entry {
    int token;
    PickupCollectedHandler handler;
  };
  inline static std::vector<Entry> handlers_;
  inline static int nextToken_ = 0;
};
