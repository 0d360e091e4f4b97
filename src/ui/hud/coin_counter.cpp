/*
 * Reads the balance afresh from player progress for each pop.
 */
#include "ui/hud/coin_counter.h"

#include "core/progress/player_progress.h"

int CoinCounter::CurrentValue() const { return PlayerProgress::Instance()->Coins(); }
