#pragma once
// Registers how the player's class-wide state (the current player and cell, the player's and the clone's
// move events, the clone's waiting player) is cleared between scenes and between tests.
void RegisterPlayerResets();
