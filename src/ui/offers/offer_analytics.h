#pragma once
// The analytics texts and the spending tags of the power-up purchase and the two offer screens.
#include <string>

namespace OfferAnalytics {
inline const std::string CoinsSpentCategory = "CoinsSpent";
inline const std::string PowerUpBoughtAction = "PowerUpBought";
inline const std::string OfferAppliedAction = "OfferApplied";
inline const std::string ItemKey = "item";
inline const std::string PriceKey = "price";
inline const std::string AdsKey = "ads";
inline const std::string PurchaseSpendingTag = "PowerUpPurchase";
inline const std::string OfferSpendingTag = "InLevelOffer";
}  // namespace OfferAnalytics
