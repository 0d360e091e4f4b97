#include "ui/costumes/costume_picker_panel.h"

#include "engine/clr/log.h"
#include "ui/costumes/costume_wearing.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"

using engine::Ref;

void CostumePickerPanel::Show() {
  if (panelObject != nullptr) panelObject->SetActive(true);
}

void CostumePickerPanel::Hide() {
  if (panelObject != nullptr) panelObject->SetActive(false);
}

void CostumePickerPanel::SetText(const std::string& text) {
  if (titleText != nullptr) titleText->text = text;
}

void CostumePickerPanel::Reveal(const std::string& costumeId, const std::string& variantId) {
  Ref<CollectionItemSlot> match;
  for (const Ref<CollectionItemSlot>& slot : slots)
    if (slot != nullptr && slot->costume != nullptr && slot->costume->Id() == costumeId) {
      match = slot;
      break;
    }
  if (shownDisplay != nullptr) shownDisplay->SetActive(false);
  shownDisplay = nullptr;
  shownVariant = nullptr;
  // The slot of an earlier reveal is not this prize: with no slot of its own, nothing can be worn.
  shownSlot = match;
  if (match == nullptr) {
    engine::Debug::LogWarning("CostumePickerPanel: no slot shows the costume " + costumeId + "; only its text is shown");
    return;
  }
  match->gameObject()->SetActive(true);
  // A slot that has not been shown yet makes its display copy now (its start copies only once).
  if (match->Item() == nullptr) match->Start();
  const Ref<CostumeVariant> copy = match->Item();
  if (copy == nullptr) return;
  shownDisplay = copy->gameObject();
  shownDisplay->SetActive(true);
  for (const Ref<TintedWearableItem>& part : match->variantParts)
    if (part != nullptr && part->Id() == variantId) {
      shownVariant = part;
      break;
    }
  if (shownVariant == nullptr) return;
  copy->ApplyDefaultOnce();
  copy->SetMaterial(shownVariant->material);
}

void CostumePickerPanel::Wear() {
  if (shownSlot == nullptr || shownSlot->costume == nullptr) {
    engine::Debug::LogWarning("CostumePickerPanel: nothing revealed to wear");
    return;
  }
  const Ref<CostumeVariant> costume = shownSlot->costume;
  CostumeWearing::PlayRevealAtPlayer();
  CostumeWearing::WearAndStore(costume);
  CostumeWearing::Report(CostumeWearing::WearAction, costume->Id());
  Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
  if (navigator == nullptr) engine::ThrowNullReference();
  // Opened from the costume screen, the draw returns past it to the screen before.
  navigator->Back(navigator->history.Contains(static_cast<int>(ScreenId::Costumes)) ? 2 : 1);
}
