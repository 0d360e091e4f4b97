/*
 * A click clears the running tweens, slides in the loading screen and reloads the active scene
 * when that slide completes.
 */
#include "ui/menu/restart_button.h"

#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "ui/navigator/screen_navigator.h"

void RestartButton::OnClick() {
  // Must come before ShowThen, whose slide is itself a tween that has to complete.
  engine::tween::CancelAll(false);
  engine::Ref<RestartButton> self(this);
  ScreenNavigator::Instance()->ShowThen(ScreenId::Loading, [self] { self->ReloadScene(); });
}

void RestartButton::ReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name); }
