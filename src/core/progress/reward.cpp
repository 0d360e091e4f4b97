/*
 * Builds rewards from float amounts, copies them and formats them as text.
 */
#include "core/progress/reward.h"

#include "engine/math/mathf.h"

Reward::Reward(float amount) : amount_(engine::CastToInt(amount)) {}
Reward::Reward(engine::Ptr<ItemState> item, float amount) : amount_(engine::CastToInt(amount)), item_(std::move(item)) {}

engine::Ptr<Reward> Reward::Clone() const { return engine::MakePlain<Reward>(amount_, item_); }

// An item whose id is null prints as "no item" as well, but an empty id prints as empty text.
std::string Reward::ToString() const {
  const std::string item = item_ && item_->id ? *item_->id : "no item";
  return "[Reward: " + std::to_string(amount_) + " coins, item " + item + "]";
}
