#pragma once
// The per-engine trigger pass (frame phase 4): finds the overlapping pairs of enabled colliders on active
// objects and sends OnTriggerEnter for each pair that was not overlapping at the previous pass. It works a
// collider's world shape out again only when its pose or fields changed, and tests a pair again only when
// one of its colliders changed.
#include <cstdint>
#include <set>
#include <utility>

#include "engine/loop/engine.h"

namespace engine {

class Collider;

class PhysicsWorld final : public EngineSubsystem {
 public:
  // This engine's world, created on first use.
  static PhysicsWorld& Current();

  void OnPhase(FramePhase phase) override;
  // Runs the trigger pass now (the Physics phase does this every frame).
  void UpdateTriggers();
  // Ends every pair the collider is in.
  void Forget(const Collider& collider);
  int pairCount() const { return static_cast<int>(pairs_.size()); }

 private:
  // Instance ids, the collider created first on the left.
  std::set<std::pair<int, int>> pairs_;
  std::uint64_t passes_ = 0;
};

}  // namespace engine
