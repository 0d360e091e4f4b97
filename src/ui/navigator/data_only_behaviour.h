#pragma once
// A component that carries scene data only: nothing reads its fields and it does nothing.
#include "engine/object/mono_behaviour.h"

class DataOnlyBehaviour : public engine::MonoBehaviour {
  ENGINE_OBJECT(DataOnlyBehaviour, engine::MonoBehaviour)
};
