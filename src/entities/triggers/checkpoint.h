#pragma once
// One of the run's two revive checkpoints, where the revive places the player and the camera: slot 1 or 2
// files itself as First or Second as soon as it exists (a chunk spawned by the jump's refill is found at
// once) and gives its slot up when destroyed; any other slot is ignored.
#include "engine/object/reflect.h"
#include "world/grid/entity.h"

class Checkpoint : public Entity {
  ENGINE_OBJECT(Checkpoint, Entity)

 public:
  int checkpointSlot = 0;

  static engine::Ref<Checkpoint> First() { return first_; }
  static engine::Ref<Checkpoint> Second() { return second_; }
  // First for 1, Second for 2, none for any other number.
  static engine::Ref<Checkpoint> InSlot(int slot) { return slot == 1 ? first_ : slot == 2 ? second_ : nullptr; }

  void Awake() override {
    if (checkpointSlot == 1) first_ = engine::Ref<Checkpoint>(this);
    else if (checkpointSlot == 2) second_ = engine::Ref<Checkpoint>(this);
  }
  void OnDestroy() override {
    if (first_.Get() == this) first_ = nullptr;
    if (second_.Get() == this) second_ = nullptr;
  }

  static void Describe(engine::TypeBuilder<Checkpoint>& t) { t.Field("checkpointSlot", &Checkpoint::checkpointSlot); }

 private:
  inline static engine::Ref<Checkpoint> first_;
  inline static engine::Ref<Checkpoint> second_;
};
