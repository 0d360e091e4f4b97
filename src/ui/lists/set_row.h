#pragma once
// One level set of the set screen: its name, stars and level count while unlocked, the stars it still
// needs while locked. A click opens the set's levels, or wiggles the star counter while locked.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/levels/level_set_asset.h"
#include "world/props/transform_oscillator.h"

class SetRow : public TransformOscillator {
  ENGINE_OBJECT(SetRow, TransformOscillator)

 public:
  static inline const std::string LevelCountSuffix = " levels";

  engine::Ref<LevelSetAsset> levelSet;
  engine::Ref<engine::GameObject> unlockedGroup;
  engine::Ref<engine::GameObject> lockedGroup;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> starsText;
  engine::Ref<engine::Text> levelCountText;
  engine::Ref<engine::Text> missingStarsText;

  void Start() override { NameLevels(); }
  void Refresh();
  void OnClick();
  void NameLevels();

  static void Describe(engine::TypeBuilder<SetRow>& t) {
    t.Field("levelSet", &SetRow::levelSet)
        .Field("unlockedGroup", &SetRow::unlockedGroup)
        .Field("lockedGroup", &SetRow::lockedGroup)
        .Field("icon", &SetRow::icon)
        .Field("nameText", &SetRow::nameText)
        .Field("starsText", &SetRow::starsText)
        .Field("levelCountText", &SetRow::levelCountText)
        .Field("missingStarsText", &SetRow::missingStarsText)
        .Method("Refresh", &SetRow::Refresh)
        .Method("OnClick", &SetRow::OnClick)
        .Method("NameLevels", &SetRow::NameLevels);
  }
};
