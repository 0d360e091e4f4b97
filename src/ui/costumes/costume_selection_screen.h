#pragma once
// Screen 6: the costume collection as a carousel of slots, one per costume the player character carries.
// It wears an unlocked costume (or a colour variant of it), follows a link entry's page, and stores the
// worn costume so that every new player character is dressed in it (RestoreSelection).
#include <string>

#include "engine/clr/collections.h"
#include "engine/clr/event.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"
#include "progression/collection/collection_item_slot.h"
#include "ui/lists/item_carousel.h"
#include "ui/lists/variant_button_list.h"

class CostumeSelectionScreen : public engine::MonoBehaviour {
  ENGINE_OBJECT(CostumeSelectionScreen, engine::MonoBehaviour)

 public:
  static inline const char* const OwnedText = "Owned";
  static inline const char* const LinkText = "Visit the page to get it";
  static inline const char* const LinkPopup = "Opened in your browser";

  engine::List<engine::Ref<engine::GameObject>> decorObjects;
  engine::List<engine::Ref<CollectionItemSlot>> slots;
  engine::Ref<ItemCarousel> carousel;
  engine::Ref<engine::GameObject> popupObject;
  engine::Ref<engine::Text> statusText;
  // The selected costume's colour variants, rebuilt with the status line.
  engine::Ref<VariantButtonList> variantButtons;

  static engine::Ref<CostumeSelectionScreen> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<CostumeSelectionScreen>(this); }
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void OnProgressChanged();
  void UpdateStatus();
  void OnSelect();
  void Wear();
  void SelectVariant(int index);
  void Hide();
  void RestoreSelection();

  static void Describe(engine::TypeBuilder<CostumeSelectionScreen>& t) {
    t.Field("decorObjects", &CostumeSelectionScreen::decorObjects)
        .Field("slots", &CostumeSelectionScreen::slots)
        .Field("carousel", &CostumeSelectionScreen::carousel)
        .Field("popupObject", &CostumeSelectionScreen::popupObject)
        .Field("statusText", &CostumeSelectionScreen::statusText)
        .Field("variantButtons", &CostumeSelectionScreen::variantButtons)
        .Method("Refresh", &CostumeSelectionScreen::Refresh)
        .Method("UpdateStatus", &CostumeSelectionScreen::UpdateStatus)
        .Method("OnSelect", &CostumeSelectionScreen::OnSelect)
        .Method("Wear", &CostumeSelectionScreen::Wear)
        .Method("SelectVariant", &CostumeSelectionScreen::SelectVariant)
        .Method("Hide", &CostumeSelectionScreen::Hide)
        .Method("RestoreSelection", &CostumeSelectionScreen::RestoreSelection);
  }

 private:
  // The slot component on the carousel's selected slot; none when it has none.
  engine::Ref<CollectionItemSlot> SelectedSlot() const;
  void ShowVariants(const engine::Ref<CollectionItemSlot>& slot);

  bool subscribed_ = false;
  engine::Event<>::Token token_;
  inline static engine::Ref<CostumeSelectionScreen> instance_;
};
