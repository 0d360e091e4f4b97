#pragma once
// Opens the level list of the set the track runs (screen 4); when it starts it names that set's levels.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class LevelListButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(LevelListButton, engine::MonoBehaviour)

 public:
  void Start() override { NameLevels(); }
  void OnClick();
  // The ids and numbers of the track's set's levels.
  void NameLevels();

  static void Describe(engine::TypeBuilder<LevelListButton>& t) {
    t.Method("OnClick", &LevelListButton::OnClick).Method("NameLevels", &LevelListButton::NameLevels);
  }
};
