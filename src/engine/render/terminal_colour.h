#pragma once
// The eight colours a terminal draws with, and the pixels they stand for (bold draws the bright form), so a
// picture of the map shows what the terminal shows.
#include "engine/math/color.h"

namespace engine {

enum class TerminalColour { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };

// The usual xterm values.
Color TerminalRgb(TerminalColour colour, bool bright);

}  // namespace engine
