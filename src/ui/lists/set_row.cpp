/*
 * Draws a row in one of two states, chosen by the set's IsUnlocked, and asks the same question
 * again on a click to choose between opening the levels and wiggling the counter. Level ids are
 * assigned at each refresh as well as on start, so Refresh does not depend on Start having run.
 */
#include "ui/lists/set_row.h"

#include "engine/clr/log.h"
#include "ui/lists/level_list_view.h"
#include "ui/lists/set_list_view.h"
#include "ui/lists/star_counter.h"
#include "world/levels/level_definition.h"
#include "world/track/track_manager.h"

namespace {
void ShowIf(const engine::Ref<engine::GameObject>& group, bool shown) {
  if (group != nullptr) group->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text != nullptr) text->text = value;
}
}  // namespace

void SetRow::Refresh() {
  engine::Debug::Log("SetRow: refreshing " + gameObject()->name() + " for set " +
                     (levelSet != nullptr ? levelSet->name() : std::string("(none)")));
  if (levelSet == nullptr) {
    engine::Debug::LogError("SetRow: the row has no level set");
    return;
  }
  levelSet->AssignLevelIds();
  levelSet->ResetLevels();
  if (icon != nullptr) icon->sprite = levelSet->icon;
  const bool unlocked = levelSet->IsUnlocked();
  ShowIf(lockedGroup, !unlocked);
  ShowIf(unlockedGroup, unlocked);
  // Only the current state's texts are written; those of the other state keep their last value.
  if (unlocked) {
    SetText(nameText, levelSet->displayName);
    SetText(starsText, std::to_string(levelSet->TotalStars()) + StarCounter::Separator + std::to_string(levelSet->MaxStars()));
    SetText(levelCountText, std::to_string(levelSet->levels.Count()) + LevelCountSuffix);
    return;
  }
  const engine::Ref<TrackManager> track = TrackManager::Instance();
  // Earned stars come from the track's definition, not from this set: with 30 required and 22
  // earned the row shows 8. Without a track manager or definition earned is 0, so the full
  // requirement shows.
  const int earned = track != nullptr && track->Definition != nullptr ? track->Definition->TotalStars() : 0;
  SetText(missingStarsText, std::to_string(levelSet->requiredStars - earned));
}

void SetRow::OnClick() {
  if (levelSet != nullptr && levelSet->IsUnlocked()) {
    LevelListView::Open(levelSet);
    return;
  }
  // A row without a set ends here too, not just a locked one.
  SetListView::Instance()->starCounter->Wiggle();
}

void SetRow::NameLevels() {
  if (levelSet != nullptr) levelSet->AssignLevelIds();
}
