#pragma once
// One level of the level screen, a carousel slot: its number, best time and badges, read fresh from the
// saved progress each time it is bound; a click plays the level behind the loading curtain.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"
#include "world/levels/level_descriptor.h"
#include "world/props/transform_oscillator.h"

class LevelRow : public TransformOscillator {
  ENGINE_OBJECT(LevelRow, TransformOscillator)

 public:
  // Shown for a level without a best time.
  static inline const std::string NoTimeText = "--:--.--";

  engine::Ref<engine::Text> numberText;
  engine::Ref<engine::Text> bestTimeText;
  engine::Ref<engine::GameObject> completedBadge;
  engine::Ref<engine::GameObject> underTimeBadge;
  engine::Ref<engine::GameObject> noFailBadge;
  engine::Ref<LevelDescriptor> level;

  void Bind(int number, engine::Ref<LevelDescriptor> boundLevel);
  void OnClick();
  void LoadGame();

  static void Describe(engine::TypeBuilder<LevelRow>& t) {
    t.Field("numberText", &LevelRow::numberText)
        .Field("bestTimeText", &LevelRow::bestTimeText)
        .Field("completedBadge", &LevelRow::completedBadge)
        .Field("underTimeBadge", &LevelRow::underTimeBadge)
        .Field("noFailBadge", &LevelRow::noFailBadge)
        .Field("level", &LevelRow::level)
        .Method("OnClick", &LevelRow::OnClick)
        .Method("LoadGame", &LevelRow::LoadGame);
  }
};
