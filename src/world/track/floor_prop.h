#pragma once
// Marks a tile-root child that stands on a tile rather than being one (a crate, a hedge). The height
// build skips it, so it never counts as a second tile on its cell.
#include "engine/object/mono_behaviour.h"

class FloorProp : public engine::MonoBehaviour {
  ENGINE_OBJECT(FloorProp, engine::MonoBehaviour)
};
