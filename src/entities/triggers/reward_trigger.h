#pragma once
// The exit of the first-run level: the player walking into it finishes the first run. The first time it
// pays the first-run reward; every time it records the first run as done and, after a short pause, brings
// the loading curtain in and loads the menu scene behind it.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/physics/collider.h"

class RewardTrigger : public engine::MonoBehaviour {
  ENGINE_OBJECT(RewardTrigger, engine::MonoBehaviour)

 public:
  static constexpr int Reward = 500;
  static constexpr float LeaveDelay = 0.5f;
  static inline const std::string CompleteAction = "FirstRunComplete";

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // The named delayed call: the loading curtain, then the menu scene once it has slid in.
  void LeaveFirstRun();

  static void Describe(engine::TypeBuilder<RewardTrigger>& t) {
    t.Method("LeaveFirstRun", &RewardTrigger::LeaveFirstRun);
  }
};
