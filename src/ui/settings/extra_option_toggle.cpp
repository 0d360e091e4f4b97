/*
 * Passes the switch's value straight to and from the stored extra option.
 */
#include "ui/settings/extra_option_toggle.h"

#include "core/settings/game_settings.h"

bool ExtraOptionToggle::GetValue() { return GameSettings::ExtraOption(); }
void ExtraOptionToggle::SetValue(bool value) { GameSettings::SetExtraOption(value); }
