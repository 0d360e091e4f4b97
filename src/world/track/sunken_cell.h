#pragma once
// Sinks the walking height of the chunk cell it stands on by one unit (a slightly lowered tile).
#include "engine/object/mono_behaviour.h"

class SunkenCell : public engine::MonoBehaviour {
  ENGINE_OBJECT(SunkenCell, engine::MonoBehaviour)
};
