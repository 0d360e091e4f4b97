#pragma once
// The prize draw, as far as the navigator reaches it: refreshed when screen 7 shows.
#include "engine/object/mono_behaviour.h"

class PrizeDrawPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(PrizeDrawPanel, engine::MonoBehaviour)

  // How often the navigator asked, until the screen does its own work.
  int refreshCount = 0;
  void Refresh() { ++refreshCount; }
};
