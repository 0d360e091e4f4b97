#pragma once
// One spawnable prefab of the spawn table. Only id, group and weight take part in a pick; `second` is
// carried as authored.
#include <string>

struct SpawnEntry {
  int id = 0;
  std::string prefabName;
  int second = 0;
  int group = 0;
  int weight = 0;
};
