#pragma once
// What the costume screen and the prize draw's picker share: dressing the current player, storing the
// choice for the next player, and the analytics of a wear or a link.
#include <string>

#include "engine/object/ref.h"
#include "progression/collection/costume_variant.h"

namespace CostumeWearing {

inline const std::string Category = "Costume";
inline const std::string WearAction = "WearCostume";
inline const std::string LinkAction = "OpenCostumeLink";

// The reveal effect half a cell above the current player.
void PlayRevealAtPlayer();
// Hides the current player's worn costume, wears `costume` and shows it.
void Dress(const engine::Ref<CostumeVariant>& costume);
// Dresses the current player and stores the costume as the one every new player wears.
void WearAndStore(const engine::Ref<CostumeVariant>& costume);
// The event hit (with a tracker) and the custom event of `action` on the costume with this item id.
void Report(const std::string& action, const std::string& itemId);

}  // namespace CostumeWearing
