#pragma once
// The boost offer, as far as the navigator reaches it: shown when screen 11 shows.
#include "engine/object/mono_behaviour.h"

class BoostOfferPanel : public engine::MonoBehaviour {
  ENGINE_OBJECT(BoostOfferPanel, engine::MonoBehaviour)

  // How often the navigator asked, until the screen does its own work.
  int showCount = 0;
  void Show() { ++showCount; }
};
