#pragma once
// The costume screen as the front ends say it: a line per costume slot in carousel order, the selected one
// marked, each owned, worn, locked or a link; and the colour the worn costume gives the player on the map.
#include <optional>
#include <string>
#include <vector>

#include "app/view_model.h"
#include "engine/object/game_object.h"

namespace app {

// The slots' lines while the costume screen is current; none elsewhere.
std::vector<std::string> CostumeLines(int screen);
// While screen 7 shows a won costume's copy: "You won Tabby", or "You won Brindle in colour 2" for a
// variant (numbered as the costume screen's colour buttons); empty otherwise.
std::string PrizeLine(int screen);
// A text the costume lines say instead (a slot's name and lock).
bool IsCostumeSlotText(const engine::GameObject& go);
// The look of the current player's worn costume: what its recoloured parts show, else its own material.
std::optional<Rgb> WornColour();

}  // namespace app
