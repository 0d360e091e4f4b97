#pragma once
// Builds the front ends' view model from what is near the player, through the game's public lookups only
// (the track's cell codes, heights and the actors it registers on the shown cells, the steered player,
// the shown goals and detection cells, the UI texts and buttons), so it shows whatever the scene holds,
// changes nothing in it, and costs the same on a long run as on a short one.
#include <optional>
#include <vector>

#include "app/menu_driver.h"
#include "app/picker_driver.h"
#include "app/view_model.h"

namespace app {

// Room for `size` map cells; the menu's buttons and cursor come from `menu`. With `picker` open, its shown
// marker cells and its choice are drawn.
ViewModel BuildView(ViewSize size, const MenuDriver& menu, const PickerDriver* picker = nullptr);

// The roots the active screen's texts and buttons are taken from: the navigator's current panel (and the
// shared overlay when the panel shows it), nothing while no panel is current, and the whole scene (none)
// when the scene has no navigator.
std::optional<std::vector<engine::Ref<engine::GameObject>>> ActiveScreenRoots();

}  // namespace app
