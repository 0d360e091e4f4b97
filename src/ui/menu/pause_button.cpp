#include "ui/menu/pause_button.h"

#include "run/session/game_session.h"

void PauseButton::OnClick() { GameSession::Instance()->QuitRun(); }
