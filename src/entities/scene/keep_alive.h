#pragma once
// Carries its object across scene loads. A scene that holds one brings a copy again with every load: the
// newcomer destroys itself when an object of its name is already kept, so reloads never pile them up.
#include <vector>

#include "engine/object/mono_behaviour.h"

class KeepAlive : public engine::MonoBehaviour {
  ENGINE_OBJECT(KeepAlive, engine::MonoBehaviour)

 public:
  void Awake() override;

  // The objects kept so far that still live.
  static int KeptCount();
  static void RegisterClassWideReset();

 private:
  inline static std::vector<engine::Ref<KeepAlive>> kept_;
};
