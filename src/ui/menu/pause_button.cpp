/*
 * A click goes straight to QuitRun on the run session.
 */
#include "ui/menu/pause_button.h"

#include "core/session/run_session.h"

void PauseButton::OnClick() { RunSession::Instance()->QuitRun(); }
