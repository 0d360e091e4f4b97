#pragma once
// A guard's detection cells; the character base holds one per guard. The cells themselves come with the
// detection code.
#include "engine/object/mono_behaviour.h"

class DetectionZone : public engine::MonoBehaviour {
  ENGINE_OBJECT(DetectionZone, engine::MonoBehaviour)
};
