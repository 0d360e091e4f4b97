#pragma once
// A button's way to restart the level from scratch: it loads the scene that is loaded now.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class SceneReloader : public engine::MonoBehaviour {
  ENGINE_OBJECT(SceneReloader, engine::MonoBehaviour)

 public:
  void Reload();

  static void Describe(engine::TypeBuilder<SceneReloader>& t) { t.Method("Reload", &SceneReloader::Reload); }
};
