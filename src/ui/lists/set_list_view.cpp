#include "ui/lists/set_list_view.h"

#include "core/progress/player_progress.h"

void SetListView::Build() {
  int earned = 0;
  int total = 0;
  for (const engine::Ref<SetRow>& row : rows) {
    row->Refresh();
    if (row->levelSet == nullptr) continue;
    earned += row->levelSet->TotalStars();
    total += row->levelSet->MaxStars();
  }
  if (starCounter != nullptr) starCounter->SetText(earned, total);
  // The rows created the records of levels never played.
  PlayerProgress::Instance()->Save();
}
