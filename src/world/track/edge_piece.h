#pragma once
// Marks a tile-root child that is not a floor: the trim along a chunk's last column. The height build
// skips it, so it never counts as a second tile on its cell.
#include "engine/object/mono_behaviour.h"

class EdgePiece : public engine::MonoBehaviour {
  ENGINE_OBJECT(EdgePiece, engine::MonoBehaviour)
};
