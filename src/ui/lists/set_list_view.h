#pragma once
// The list of level sets, as far as the navigator reaches it: rebuilt when screen 3 shows.
#include "engine/object/mono_behaviour.h"

class SetListView : public engine::MonoBehaviour {
  ENGINE_OBJECT(SetListView, engine::MonoBehaviour)

  // How often the navigator asked, until the screen does its own work.
  int buildCount = 0;
  void Build() { ++buildCount; }
};
