#pragma once
// One IndexedButton per colour variant of a costume, locked or unlocked by the item idPrefix + index;
// spare buttons are hidden, and colours beyond the buttons are left out with a warning.
#include <functional>
#include <string>

#include "engine/clr/collections.h"
#include "engine/math/color.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "ui/lists/indexed_button.h"

class VariantButtonList : public engine::MonoBehaviour {
  ENGINE_OBJECT(VariantButtonList, engine::MonoBehaviour)

 public:
  engine::List<engine::Ref<IndexedButton>> buttons;
  std::string idPrefix;
  engine::List<engine::Color> colors;
  std::function<void(int)> onPick;

  void Awake() override { colors.Clear(); }
  void Setup(std::string prefix, engine::List<engine::Color> variantColors, std::function<void(int)> pick);
  void Build();

  static void Describe(engine::TypeBuilder<VariantButtonList>& t) {
    t.Field("buttons", &VariantButtonList::buttons)
        .Field("idPrefix", &VariantButtonList::idPrefix)
        .Field("colors", &VariantButtonList::colors)
        .Method("Build", &VariantButtonList::Build);
  }
};
