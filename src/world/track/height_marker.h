#pragma once
// Raises (or lowers) the walking height of the chunk cell it stands on by its offset; a raised tile is a
// floor tile with one of these.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class HeightMarker : public engine::MonoBehaviour {
  ENGINE_OBJECT(HeightMarker, engine::MonoBehaviour)

 public:
  float offset = 0.0f;

  static void Describe(engine::TypeBuilder<HeightMarker>& t) { t.Field("offset", &HeightMarker::offset); }
};
