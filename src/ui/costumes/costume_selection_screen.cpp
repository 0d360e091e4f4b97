#include "ui/costumes/costume_selection_screen.h"

#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "engine/loop/application.h"
#include "engine/persist/player_prefs.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/player/player_character.h"
#include "ui/costumes/costume_wearing.h"
#include "ui/navigator/screen_navigator.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {
constexpr float kShrinkTime = 0.5f;
// The navigator's own default, for a screen started before any navigator stands.
constexpr float kDefaultSlideTime = 1.0f;
}  // namespace

// RestoreSelection runs once the view stands and throws when the stored costume has a slot but
// there is no current player to dress.
void CostumeSelectionScreen::Start() {
  Refresh();
  if (popupObject != nullptr) {
    popupObject->SetActive(true);
    // Active but scaled to nothing, so the popup stays invisible until something scales it up.
    popupObject->transform()->set_localScale(Vector3::zero());
  }
  RestoreSelection();
  Ref<CostumeSelectionScreen> self(this);
  if (carousel != nullptr)
    carousel->onChanged = [self] {
      if (self != nullptr) self->UpdateStatus();
    };
  // The flag keeps this screen to one registration, so the single token_ is enough to remove it in
  // OnDestroy.
  if (!subscribed_) {
    subscribed_ = true;
    token_ = PlayerProgress::AddChangedHandler(engine::EventOwner::Of(self), [self] { self->OnProgressChanged(); });
  }
}

void CostumeSelectionScreen::OnDestroy() {
  if (subscribed_) PlayerProgress::RemoveChangedHandler(token_);
  subscribed_ = false;
}

// Undoes Hide: the carousel is shown again and the decor grows back to full size over the
// navigator's slide time.
void CostumeSelectionScreen::Refresh() {
  if (carousel != nullptr) carousel->Show(true);
  Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
  const float slideTime = navigator != nullptr ? navigator->slideTime : kDefaultSlideTime;
  for (const Ref<engine::GameObject>& decor : decorObjects) {
    if (decor == nullptr) continue;
    // Hide leaves the decor inactive at scale zero, so it has to be active again for the growth to
    // be seen.
    decor->SetActive(true);
    tween::Scale(decor, Vector3::one(), slideTime);
  }
  UpdateStatus();
  // The navigator runs this before the panel comes in: its slots gather their variants when they start,
  // so the variant buttons are built again once they have.
  Invoke(&CostumeSelectionScreen::UpdateStatus, 0.0f);
}

// A change of progress may unlock costumes other than the selected one, so the overlay of each
// slot with a costume is updated, not just the current slot's.
void CostumeSelectionScreen::OnProgressChanged() {
  for (const Ref<CollectionItemSlot>& slot : slots)
    if (slot != nullptr && slot->costume != nullptr) slot->UpdateLockOverlay();
  UpdateStatus();
}

// A missing carousel, no selection and an entry without a slot component all come back as an empty
// Ref. A slot that is returned can still lack a costume, so callers test both.
Ref<CollectionItemSlot> CostumeSelectionScreen::SelectedSlot() const {
  if (carousel == nullptr) return {};
  const Ref<TransformOscillator> selected = carousel->Selected();
  if (selected == nullptr) return {};
  return selected->GetComponent<CollectionItemSlot>();
}

void CostumeSelectionScreen::UpdateStatus() {
  const Ref<CollectionItemSlot> slot = SelectedSlot();
  const Ref<CostumeVariant> costume = slot != nullptr ? slot->costume : Ref<CostumeVariant>();
  if (statusText != nullptr) {
    // The text's parent is switched when it has one, so whatever else sits on that line disappears
    // with the text; a text without a parent is switched itself.
    Ref<engine::Transform> parent = statusText->transform()->parent();
    Ref<engine::GameObject> line = parent != nullptr ? parent->gameObject() : statusText->gameObject();
    // A locked costume that is no link says nothing, rather than the owned text of the slot before it.
    if (costume != nullptr && costume->IsUnlocked()) {
      line->SetActive(true);
      statusText->text = OwnedText;
    } else if (costume != nullptr && costume->isLinkEntry) {
      line->SetActive(true);
      statusText->text = LinkText;
    } else {
      line->SetActive(false);
      statusText->text = "";
    }
  }
  // Called for an empty slot too, so the buttons of the slot selected before do not stay behind.
  ShowVariants(slot);
}

void CostumeSelectionScreen::ShowVariants(const Ref<CollectionItemSlot>& slot) {
  if (variantButtons == nullptr) return;
  Ref<CostumeSelectionScreen> self(this);
  auto pick = [self](int index) {
    if (self != nullptr) self->SelectVariant(index);
  };
  // Only a costume the player owns offers its variants.
  const bool offered = slot != nullptr && slot->costume != nullptr && slot->costume->IsUnlocked() &&
                       !slot->costume->isLinkEntry;
  // Both branches hand over a setup before Build; a slot that offers nothing passes no colours,
  // which replaces the previous slot's.
  if (offered) variantButtons->Setup(slot->costume->VariantBaseId(), slot->buttonColors, pick);
  else variantButtons->Setup("", {}, pick);
  variantButtons->Build();
}

void CostumeSelectionScreen::OnSelect() {
  const Ref<CollectionItemSlot> slot = SelectedSlot();
  if (slot == nullptr || slot->costume == nullptr) return;
  const Ref<CostumeVariant> costume = slot->costume;
  // Being unlocked is tested first, so an unlocked link entry is worn and its page is not opened.
  // A locked costume that is no link does nothing.
  if (costume->IsUnlocked()) {
    Wear();
    CostumeWearing::Report(CostumeWearing::WearAction, costume->Id());
    Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
    if (navigator == nullptr) engine::ThrowNullReference();
    navigator->Back();
  } else if (costume->isLinkEntry) {
    engine::Application::OpenURL(costume->linkUrl);
    CostumeWearing::Report(CostumeWearing::LinkAction, costume->Id());
    Ref<GameplayEffects> effects = GameplayEffects::Instance();
    if (effects == nullptr) engine::ThrowNullReference();
    effects->ShowPopup(LinkPopup);
  }
}

// Does not test the lock itself: OnSelect and SelectVariant do so before they call it.
void CostumeSelectionScreen::Wear() {
  // Without a costume to put on, the player keeps the one it wears.
  const Ref<CollectionItemSlot> slot = SelectedSlot();
  if (slot == nullptr || slot->costume == nullptr) {
    engine::Debug::LogWarning("CostumeSelectionScreen: the selected slot holds no costume; nothing is worn");
    return;
  }
  CostumeWearing::PlayRevealAtPlayer();
  CostumeWearing::WearAndStore(slot->costume);
}

void CostumeSelectionScreen::SelectVariant(int index) {
  const Ref<CollectionItemSlot> slot = SelectedSlot();
  if (slot == nullptr || slot->costume == nullptr) {
    engine::Debug::LogWarning("CostumeSelectionScreen: the selected slot holds no costume for variant " +
                              std::to_string(index));
    return;
  }
  const Ref<CostumeVariant> costume = slot->costume;
  if (index < 0 || index >= slot->variantMaterials.Count() || index >= slot->particleColors.Count()) {
    engine::Debug::LogError("CostumeSelectionScreen: " + costume->Id() + " has no variant " + std::to_string(index));
    return;
  }
  if (!costume->IsVariantUnlocked(index)) {
    engine::Debug::LogWarning("CostumeSelectionScreen: variant " + std::to_string(index) + " of " + costume->Id() +
                              " is locked");
    return;
  }
  Wear();
  // A costume that has never been shown has not gathered its renderers yet.
  costume->ApplyDefaultOnce();
  const engine::Material& material = slot->variantMaterials[index];
  costume->SetMaterial(material);
  costume->SetParticleColor(slot->particleColors[index]);
  if (Ref<CostumeVariant> copy = slot->Item(); copy != nullptr) copy->SetMaterial(material);
}

void CostumeSelectionScreen::Hide() {
  if (carousel != nullptr) carousel->Show(false);
  for (const Ref<engine::GameObject>& decor : decorObjects) {
    if (decor == nullptr) continue;
    // The decor is switched off only when the shrinking ends; doing it at once would cut the half
    // second of animation.
    tween::Scale(decor, Vector3::zero(), kShrinkTime).SetOnComplete([decor] {
      if (decor != nullptr) decor->SetActive(false);
    });
  }
}

// Compares itemName because that is what WearAndStore saves, not Id(). Dress is enough here, since
// the choice is already stored. The first match wins, and without one the player keeps what it
// wears.
void CostumeSelectionScreen::RestoreSelection() {
  if (!engine::PlayerPrefs::HasKey(PreferenceKey::SelectedCostume)) return;
  const std::string stored = engine::PlayerPrefs::GetString(PreferenceKey::SelectedCostume, "");
  for (const Ref<CollectionItemSlot>& slot : slots) {
    if (slot == nullptr || slot->costume == nullptr || slot->costume->itemName != stored) continue;
    CostumeWearing::Dress(slot->costume);
    return;
  }
}
