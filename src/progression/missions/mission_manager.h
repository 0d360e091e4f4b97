#pragma once
// The persistent holder of the timed missions, as far as the run session reaches it: saving the set.
// The missions, their file and their refresh come with the missions.
#include "core/services/service_singleton.h"
#include "engine/object/mono_behaviour.h"

class MissionManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionManager, engine::MonoBehaviour)

  // How many saves were asked for.
  int saveCount = 0;

  static engine::Ref<MissionManager> Instance() { return ServiceSingleton<MissionManager>::Instance(); }

  void Save() { ++saveCount; }
};
