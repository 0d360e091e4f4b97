#pragma once
// A label naming the track chunk under the player, refreshed after each of the player's moves; it keeps its
// authored text until the first.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class ChunkNameDisplay : public engine::MonoBehaviour {
  ENGINE_OBJECT(ChunkNameDisplay, engine::MonoBehaviour)

 public:
  engine::Ref<engine::Text> label;

  void Start() override;
  // Past the end of the track, or with no track or label, the text stays as it is.
  void ShowChunkName();

  static void Describe(engine::TypeBuilder<ChunkNameDisplay>& t) { t.Field("label", &ChunkNameDisplay::label); }
};
