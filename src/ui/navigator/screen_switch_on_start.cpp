/*
 * Start makes a forward switch that enters the history, then destroys this component.
 */
#include "ui/navigator/screen_switch_on_start.h"

#include "ui/navigator/screen_navigator.h"

void ScreenSwitchOnStart::Start() {
  ScreenNavigator::Instance()->SwitchTo(static_cast<ScreenId>(targetScreen), true, true, nullptr);
  engine::Object::Destroy(engine::Ref<engine::Object>(this));
}
