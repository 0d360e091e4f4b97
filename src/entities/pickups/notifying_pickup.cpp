#include "entities/pickups/notifying_pickup.h"

#include <algorithm>

int NotifyingPickup::AddCollectedHandler(PickupCollectedHandler handler) {
  handlers_.push_back({++nextToken_, std::move(handler)});
  return nextToken_;
}

void NotifyingPickup::RemoveCollectedHandler(int token) {
  std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
}

void NotifyingPickup::Collect() {
  PlayCollect();
  // A copy, so a handler may remove itself while it runs.
  const std::vector<Entry> current = handlers_;
  for (const Entry& e : current) e.handler(engine::Ref<NotifyingPickup>(this));
}
