/*
 * Binds the set's levels to the carousel's slots in order, hides the slots left over and puts the
 * summed stars on the counter. Open stores the set on the shared instance before refreshing it and
 * shows the screen last, so the rows are bound before the navigator is asked for them.
 */
#include "ui/lists/level_list_view.h"

#include <algorithm>

#include "engine/clr/log.h"
#include "ui/lists/level_row.h"
#include "ui/navigator/screen_navigator.h"
#include "world/track/track_manager.h"

void LevelListView::Refresh() {
  if (levelSet == nullptr) {
    engine::Debug::LogError("LevelListView: no level set to list");
    return;
  }
  const engine::List<engine::Ref<TransformOscillator>>& slots = carousel->slots;
  const int levels = levelSet->levels.Count();
  // A list authored with too few rows shows the levels that fit rather than none.
  const int bound = std::min(levels, slots.Count());
  if (bound < levels)
    engine::Debug::LogError("LevelListView: " + std::to_string(slots.Count()) + " rows for the " +
                            std::to_string(levels) + " levels of set " + levelSet->setId + "; the rest are not listed");
  int stars = 0;
  for (int i = 0; i < bound; ++i) {
    slots[i]->gameObject()->SetActive(true);
    // Slots are typed as TransformOscillator, so every slot bound here has to be a LevelRow.
    const engine::Ref<LevelRow> row = slots[i].As<LevelRow>();
    row->Bind(i + 1, levelSet->levels[i]);
    if (row->level != nullptr) stars += row->level->Stars();
  }
  for (int i = bound; i < slots.Count(); ++i)
    if (slots[i] != nullptr) slots[i]->gameObject()->SetActive(false);
  // Three stars a level: a set of 12 levels has a maximum of 36.
  if (starCounter != nullptr) starCounter->SetText(stars, levels * 3);
  // Refresh puts the scroll back to position 0, whatever the last set was scrolled to.
  if (carousel->scroll != nullptr) carousel->scroll->set_horizontalNormalizedPosition(0.0f);
}

void LevelListView::Open(engine::Ref<LevelSetAsset> set) {
  engine::Ref<LevelListView> list = Instance();
  list->levelSet = std::move(set);
  list->Refresh();
  ScreenNavigator::Instance()->Show(ScreenId::Levels);
}

void LevelListView::OpenTrackSet() { Open(TrackManager::Instance()->LevelSet); }
