#pragma once
// The prize draw's reveal panel: shows the costume or variant just won, in its slot's display copy, and
// offers to wear it at once. A reveal that names no costume of its slots shows only its text, and then
// there is nothing to wear.
#include <string>

#include "engine/clr/collections.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"
#include "progression/collection/collection_item_slot.h"
#include "progression/collection/tinted_wearable_item.h"

class CostumePickerPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(CostumePickerPanel, engine::MonoBehaviour)

 public:
  engine::Ref<engine::GameObject> panelObject;
  engine::Ref<engine::Text> titleText;
  engine::List<engine::Ref<CollectionItemSlot>> slots;
  engine::Ref<engine::GameObject> shownDisplay;
  engine::Ref<CollectionItemSlot> shownSlot;
  engine::Ref<TintedWearableItem> shownVariant;

  void Awake() override { panelObject = engine::Ref<engine::GameObject>(gameObject()); }
  void Show();
  void Hide();
  void SetText(const std::string& text);
  void Reveal(const std::string& costumeId, const std::string& variantId);
  void Wear();

  static void Describe(engine::TypeBuilder<CostumePickerPanel>& t) {
    t.Field("panelObject", &CostumePickerPanel::panelObject)
        .Field("titleText", &CostumePickerPanel::titleText)
        .Field("slots", &CostumePickerPanel::slots)
        .Field("shownDisplay", &CostumePickerPanel::shownDisplay)
        .Field("shownSlot", &CostumePickerPanel::shownSlot)
        .Field("shownVariant", &CostumePickerPanel::shownVariant)
        .Method("Show", &CostumePickerPanel::Show)
        .Method("Hide", &CostumePickerPanel::Hide)
        .Method("Wear", &CostumePickerPanel::Wear);
  }
};
