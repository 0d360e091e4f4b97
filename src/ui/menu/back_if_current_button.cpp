/*
 * Compares the navigator's current screen with the button's own and ignores the click when they
 * differ.
 */
#include "ui/menu/back_if_current_button.h"

#include "ui/navigator/screen_navigator.h"

void BackIfCurrentButton::OnClick() {
  engine::Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
  if (navigator->current == screen) navigator->Back();
}
