/*
 * A click passes straight to the engine's application quit call.
 */
#include "ui/menu/quit_button.h"

#include "engine/loop/application.h"

void QuitButton::OnClick() { engine::Application::Quit(); }
