#pragma once
// The revive offer, as far as the navigator reaches it: shown when screen 13 shows.
#include "engine/object/mono_behaviour.h"

class ReviveOfferPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(ReviveOfferPanel, engine::MonoBehaviour)

  // How often the navigator asked, until the screen does its own work.
  int showCount = 0;
  void Show() { ++showCount; }
};
