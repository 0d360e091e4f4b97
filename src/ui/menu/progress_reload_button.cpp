/*
 * A click goes straight to the static PlayerProgress::Load.
 */
#include "ui/menu/progress_reload_button.h"

#include "core/progress/player_progress.h"

void ProgressReloadButton::OnClick() { PlayerProgress::Load(); }
