#pragma once
// A reward: a coin amount, an item, or both.
#include <string>

#include "core/progress/progress_records.h"
#include "engine/clr/collections.h"

class Reward {
 public:
  Reward() = default;
  explicit Reward(engine::Ptr<ItemState> item) : item_(std::move(item)) {}
  Reward(int amount, engine::Ptr<ItemState> item) : amount_(amount), item_(std::move(item)) {}
  explicit Reward(int amount) : amount_(amount) {}
  // Truncated toward zero, as the runtime's cast does.
  explicit Reward(float amount);
  Reward(engine::Ptr<ItemState> item, float amount);

  int Amount() const { return amount_; }
  void set_Amount(int amount) { amount_ = amount; }
  const engine::Ptr<ItemState>& Item() const { return item_; }
  void set_Item(engine::Ptr<ItemState> item) { item_ = std::move(item); }
  // A new reward with the same amount and the same item object.
  engine::Ptr<Reward> Clone() const;
  std::string ToString() const;

 private:
  int amount_ = 0;
  engine::Ptr<ItemState> item_;
};
