#pragma once
// The costume screen, as far as the navigator reaches it: refreshed when screen 6 shows.
#include "engine/object/mono_behaviour.h"

class CostumeSelectionScreen : public engine::MonoBehaviour {
  ENGINE_OBJECT(CostumeSelectionScreen, engine::MonoBehaviour)

  // How often the navigator asked, until the screen does its own work.
  int refreshCount = 0;
  void Refresh() { ++refreshCount; }
};
