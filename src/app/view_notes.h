#pragma once
// What the map and the notice line tell the player beyond the scene's objects: where a moving character
// is drawn, which neighbouring cells one step can reach, and the one-line notice (a failed save, why the
// run ended, the prize a draw shows, a charging press, a refused step). Read from the scene through public lookups only.
#include <string>

#include "app/game_state.h"
#include "app/view_model.h"
#include "engine/math/vector3.h"

class GridActor;
class TrackManager;

namespace app {

// Where to draw a grid actor: a player's step or dash is drawn on its target cell from the frame it
// starts, so a key shows at once; everything else where it stands.
engine::Vector3 ShownPosition(GridActor& actor);

// The floor level of a walking height (see ViewCell::level).
int FloorLevel(float height);

// Whether one step standing at height `from` can enter a cell of this code and height.
Reach StepReach(int code, float height, float from, float maxStepUp);

// Marks the reach of the four cells next to the current player, when it is on the map.
void MarkReach(ViewModel& view, TrackManager& track);

// The notice line for this frame, or empty.
std::string Notice(const GameState& state, const ViewModel& view);

}  // namespace app
