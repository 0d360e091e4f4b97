/*
 * Pairs colour i with button i and gives each button its unlock state and the shared pick handler.
 * Setup only stores its arguments, so the buttons do not change until Build runs after it.
 */
#include "ui/lists/variant_button_list.h"

#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "ui/lists/star_counter.h"

void VariantButtonList::Setup(std::string prefix, engine::List<engine::Color> variantColors,
                              std::function<void(int)> pick) {
  idPrefix = std::move(prefix);
  colors = std::move(variantColors);
  onPick = std::move(pick);
}

void VariantButtonList::Build() {
  int count = colors.Count();
  // With 6 colours and 4 buttons count drops to 4, which keeps the loop below inside both lists;
  // with 3 colours it stays 3 and the fourth button is hidden.
  if (buttons.Count() < count) {
    engine::Debug::LogWarning("VariantButtonList: " + std::to_string(buttons.Count()) + StarCounter::Separator +
                              std::to_string(count) + " buttons for the colours; the rest are left out");
    count = buttons.Count();
  }
  const engine::Ptr<PlayerProgress> progress = PlayerProgress::Instance();
  for (int i = 0; i < count; ++i) {
    const engine::Ref<IndexedButton> button = buttons[i];
    // Item ids count from 0, so reordering the colours changes which unlock each one depends on.
    const bool unlocked = progress->IsItemUnlocked(idPrefix + std::to_string(i));
    button->gameObject()->SetActive(true);
    button->Setup(i, unlocked, onPick, colors[i]);
  }
  for (int i = count; i < buttons.Count(); ++i)
    if (buttons[i] != nullptr) buttons[i]->gameObject()->SetActive(false);
}
