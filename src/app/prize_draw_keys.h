#pragma once
// The keyboard's way through screen 7's prize draw: while a paid draw runs, space and enter tap the box
// (in the next input phase, as a finger on it would) and nothing else; the terminal's line for the box
// says how many taps it still wants, whether it shakes, opens or stands open.
#include <string>
#include <vector>

#include "app/key_event.h"

namespace app {

// The keys left for the menu and the swipes: a running draw takes the presses of space and enter.
std::vector<KeyEvent> PrizeDrawKeys(const std::vector<KeyEvent>& keys);
// "Box: 4 taps left", with ", shaking" while a shake runs; "Box: opening"; "Box: open". Empty while the
// box is hidden or screen 7 is not current.
std::string PrizeBoxLine();
// The help line while a draw runs; empty otherwise.
std::string PrizeDrawHelpLine();

}  // namespace app
