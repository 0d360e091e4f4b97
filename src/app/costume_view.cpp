/*
 * Turns the costume carousel, the prize panel and the worn costume into the lines and the colour a
 * view can show. Both text functions compare the given screen number with their own ScreenId and
 * give an empty result on a mismatch or when a panel they need is null. Texts that belong to a
 * slot are recognised by walking up the parents to a CollectionItemSlot. No state is kept between
 * calls.
 */
#include "app/costume_view.h"

#include "entities/player/player_character.h"
#include "progression/collection/costume_variant.h"
#include "ui/costumes/costume_selection_screen.h"
#include "ui/navigator/screen_id.h"
#include "ui/prize/prize_draw_panel.h"

namespace app {
namespace {

// Worn is tested before owned, since a worn costume that is also unlocked would otherwise read as
// owned. The slot must hold a costume: CostumeLines skips slots without one before it calls this.
std::string StateOf(const CollectionItemSlot& slot) {
  const engine::Ref<CostumeVariant>& costume = slot.costume;
  const engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player != nullptr && player->wornItem == costume) return "worn";
  if (costume->IsUnlocked()) return "owned";
  return costume->isLinkEntry ? "link, enter opens its page" : "locked";
}

}  // namespace

std::vector<std::string> CostumeLines(int screen) {
  std::vector<std::string> lines;
  const engine::Ref<CostumeSelectionScreen> costumes = CostumeSelectionScreen::Instance();
  if (screen != static_cast<int>(ScreenId::Costumes) || costumes == nullptr || costumes->carousel == nullptr)
    return lines;
  const engine::Ref<TransformOscillator> selected = costumes->carousel->Selected();
  for (const engine::Ref<TransformOscillator>& stop : costumes->carousel->slots) {
    if (stop == nullptr || !stop->gameObject()->activeSelf()) continue;
    const engine::Ref<CollectionItemSlot> slot = stop->GetComponent<CollectionItemSlot>();
    if (slot == nullptr || slot->costume == nullptr) continue;
    lines.push_back(std::string(stop == selected ? "> " : "  ") + stop->displayName + ": " + StateOf(*slot.Get()));
  }
  return lines;
}

std::string PrizeLine(int screen) {
  const engine::Ref<PrizeDrawPanel> panel = PrizeDrawPanel::Instance();
  if (screen != static_cast<int>(ScreenId::PrizeDraw) || panel == nullptr || panel->picker == nullptr) return "";
  const CostumePickerPanel& picker = *panel->picker.Get();
  if (picker.shownDisplay == nullptr || !picker.shownDisplay->activeInHierarchy()) return "";
  if (picker.shownSlot == nullptr || picker.shownSlot->costume == nullptr) return "";
  std::string line = "You won " + picker.shownSlot->costume->gameObject()->name();
  const engine::List<engine::Ref<TintedWearableItem>>& parts = picker.shownSlot->variantParts;
  // The number is the part's index plus one, so a match at index 1 adds "in colour 2". With no
  // shown variant, or one that is not in the list, the line ends at the name.
  for (int i = 0; i < parts.Count(); ++i)
    if (picker.shownVariant != nullptr && parts[i] == picker.shownVariant) line += " in colour " + std::to_string(i + 1);
  return line;
}

bool IsCostumeSlotText(const engine::GameObject& go) {
  for (const engine::Transform* t = go.TransformRaw(); t; t = t->ParentRaw())
    if (t->Owner()->GetComponent<CollectionItemSlot>() != nullptr) return true;
  return false;
}

std::optional<Rgb> WornColour() {
  const engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) return std::nullopt;
  const engine::Ref<CostumeVariant> costume = player->wornItem.As<CostumeVariant>();
  if (costume == nullptr) return std::nullopt;
  // The fallback: the first renderer that is neither null nor the excluded one replaces it, and
  // later ones are not looked at.
  engine::Color colour = costume->defaultMaterial.color;
  for (const engine::Ref<engine::Renderer>& renderer : costume->renderers)
    if (renderer != nullptr && renderer != costume->excludedRenderer) {
      colour = renderer->material.color;
      break;
    }
  return Rgb{colour.r, colour.g, colour.b};
}

}  // namespace app
