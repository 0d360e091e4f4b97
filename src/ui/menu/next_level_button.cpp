/*
 * Each click asks the track for the level after the one it runs. If there is one, it becomes the
 * chosen level, the Loading screen slides in, and the game scene loads once that slide has ended.
 */
#include "ui/menu/next_level_button.h"

#include "core/constants/game_constants.h"
#include "core/constants/scene_names.h"
#include "engine/scene/scene_manager.h"
#include "ui/lists/level_list_view.h"
#include "ui/navigator/screen_navigator.h"
#include "world/track/track_manager.h"

void NextLevelButton::OnClick() {
  FindNextLevel();
  if (nextLevel != nullptr) {
    // Set before the slide starts, so the choice already stands when the callback loads the scene.
    GameConstants::chosenLevel = nextLevel;
    engine::Ref<NextLevelButton> self(this);
    ScreenNavigator::Instance()->ShowThen(ScreenId::Loading, [self] { self->LoadGame(); });
    return;
  }
  LevelListView::OpenTrackSet();
}

void NextLevelButton::FindNextLevel() {
  engine::Ref<TrackManager> track = TrackManager::Instance();
  nextLevel = track->NextLevel(track->Level);
  if (nextLevel == nullptr) gameObject()->SetActive(false);
}

void NextLevelButton::LoadGame() { engine::SceneManager::LoadScene(SceneNames::Game); }
