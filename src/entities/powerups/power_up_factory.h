#pragma once
// Makes power-ups by kind number, for the pickups that turn into one and for the power-ups bought.
#include "engine/object/game_object.h"
#include "entities/powerups/power_up_trigger.h"

namespace power_up_factory {

// Kinds 0 to 4.
bool IsKind(int kind);
// Adds the power-up of that kind to `go`; kinds 0, 1 and 4 take `amount`. None, with an error naming
// `who`, for any other kind.
engine::Ref<PowerUpTrigger> Add(engine::GameObject& go, int kind, int amount, const char* who);
// A new scene object holding a bought power-up, with the amount the game gives bought ones.
engine::Ref<PowerUpTrigger> Create(int kind, const char* who);

}  // namespace power_up_factory
