#pragma once
// The mission list, as far as the navigator reaches it: refreshed when screen 10 shows.
#include "engine/object/mono_behaviour.h"

class MissionListView : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionListView, engine::MonoBehaviour)

  // How often the navigator asked, until the screen does its own work.
  int refreshCount = 0;
  void Refresh() { ++refreshCount; }
};
