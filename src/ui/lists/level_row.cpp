/*
 * Fills a row from a level's saved result and, on a click, passes that level to the game scene
 * through GameConstants::chosenLevel. The choice is stored before the loading screen is asked for,
 * and the scene load waits in its callback.
 */
#include "ui/lists/level_row.h"

#include "core/constants/game_constants.h"
#include "core/constants/scene_names.h"
#include "engine/scene/scene_manager.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/time/time_format.h"

namespace {
void ShowIf(const engine::Ref<engine::GameObject>& badge, bool shown) {
  if (badge != nullptr) badge->SetActive(shown);
}
}  // namespace

void LevelRow::Bind(int number, engine::Ref<LevelDescriptor> boundLevel) {
  if (numberText != nullptr) numberText->text = std::to_string(number);
  // Rows are bound again and again, so the last level's badges are put out before the null check
  // can return.
  ShowIf(completedBadge, false);
  ShowIf(underTimeBadge, false);
  ShowIf(noFailBadge, false);
  if (boundLevel == nullptr) return;
  level = boundLevel;
  // Comes before the reads below, so that they do not answer from an older cached result.
  level->ClearCache();
  const engine::Ptr<LevelResult> result = level->GetResult();
  // A bestTime of -1 marks a result without a time; it shows the same text as no result at all.
  if (bestTimeText != nullptr)
    bestTimeText->text = result != nullptr && result->bestTime != -1.0f ? TimeFormat::Format(result->bestTime) : NoTimeText;
  ShowIf(completedBadge, level->IsCompleted());
  ShowIf(underTimeBadge, level->IsUnderTargetTime());
  ShowIf(noFailBadge, level->IsNoFail());
}

void LevelRow::OnClick() {
  GameConstants::chosenLevel = level;
  engine::Ref<LevelRow> self(this);
  ScreenNavigator::Instance()->ShowThen(ScreenId::Loading, [self] { self->LoadGame(); });
}

void LevelRow::LoadGame() { engine::SceneManager::LoadScene(SceneNames::Game); }
