/*
 * Chooses by the active scene's name between stepping back and loading the menu; the load waits in
 * a callback so that the loading screen is asked for first.
 */
#include "ui/menu/home_button.h"

#include "core/constants/scene_names.h"
#include "engine/scene/scene_manager.h"
#include "ui/navigator/screen_navigator.h"

void HomeButton::OnClick() {
  if (engine::SceneManager::GetActiveScene().name == SceneNames::Menu) {
    ScreenNavigator::Instance()->Back();
    return;
  }
  engine::Ref<HomeButton> self(this);
  ScreenNavigator::Instance()->ShowThen(ScreenId::Loading, [self] { self->LoadMenu(); });
}

void HomeButton::LoadMenu() { engine::SceneManager::LoadScene(SceneNames::Menu); }
