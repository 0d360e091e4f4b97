#pragma once
// The keyboard's way into an item carousel on the active screen: left and right drag it a little over half
// a stop and let go, so the carousel snaps one stop back or on by its own rule, and the menu cursor follows
// the carousel's selection onto that slot's button.
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "ui/lists/item_carousel.h"

namespace app {

// The first active carousel under the active screen's panel; none on other screens.
engine::Ref<ItemCarousel> ActiveCarousel();
// Direction -1 back, +1 on; nothing without a carousel of two stops or more.
void StepCarousel(int direction);
// The button on the carousel's selected slot; none when it has none.
engine::Ref<engine::Button> SelectedSlotButton(const engine::Ref<ItemCarousel>& carousel);

}  // namespace app
