#pragma once
// Carries its object across scene loads. A scene that holds one brings a copy again with every load: the
// newcomer destroys itself when an object of its name was kept by an earlier load, so reloads never pile
// them up, while two objects of one name that a scene places are both kept.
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
  struct Kept {
    engine::Ref<KeepAlive> keeper;
    // The scene load that brought it (its scene's handle when it woke; every load has a new one).
    int load = 0;
  };
  inline static std::vector<Kept> kept_;
};
