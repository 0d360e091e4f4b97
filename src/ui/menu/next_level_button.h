#pragma once
// Continues with the level after the one the track runs, loaded behind the loading curtain; after the
// last level of a set the button hides itself and the level list of that set opens instead.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "world/levels/level_descriptor.h"

class NextLevelButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(NextLevelButton, engine::MonoBehaviour)

 public:
  // Worked out again on every click.
  engine::Ref<LevelDescriptor> nextLevel;

  void OnClick();
  // nextLevel = the track's next level; with none, the button's object is deactivated.
  void FindNextLevel();
  // The curtain's callback: the game scene by name.
  void LoadGame();

  static void Describe(engine::TypeBuilder<NextLevelButton>& t) {
    t.Field("nextLevel", &NextLevelButton::nextLevel)
        .Method("OnClick", &NextLevelButton::OnClick)
        .Method("FindNextLevel", &NextLevelButton::FindNextLevel)
        .Method("LoadGame", &NextLevelButton::LoadGame);
  }
};
