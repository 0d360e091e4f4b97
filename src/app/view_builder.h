#pragma once
// Builds the front ends' view model from what is in the scene, through the game's public lookups only
// (the track's cell codes and heights, the grid actors, the goal, the UI texts and buttons), so it shows
// whatever the scene holds and changes nothing in it.
#include <optional>
#include <vector>

#include "app/menu_driver.h"
#include "app/view_model.h"

namespace app {

// Room for `size` map cells; the menu's buttons and cursor come from `menu`.
ViewModel BuildView(ViewSize size, const MenuDriver& menu);

// The roots the active screen's texts and buttons are taken from: the navigator's current panel (and the
// shared overlay when the panel shows it), nothing while no panel is current, and the whole scene (none)
// when the scene has no navigator.
std::optional<std::vector<engine::Ref<engine::GameObject>>> ActiveScreenRoots();

}  // namespace app
