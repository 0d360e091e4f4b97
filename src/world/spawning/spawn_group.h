#pragma once
// A group of the spawn table: the entries a chunk of one tier picks from. `first` and `second` are carried
// as authored.
#include "engine/clr/collections.h"
#include "world/spawning/spawn_entry.h"

struct SpawnGroup {
  int first = 0;
  int second = 0;
  engine::List<SpawnEntry> entries;
};
