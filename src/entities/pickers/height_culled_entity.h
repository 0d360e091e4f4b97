#pragma once
// One marker cell of a tap-target picker: shown only over plain floor whose height is close to the
// player's, so the picker never offers a cell the player could not stand on.
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "world/grid/entity.h"

class HeightCulledEntity : public Entity {
  ENGINE_OBJECT(HeightCulledEntity, Entity)

 public:
  engine::Ref<engine::GameObject> cachedObject;

  void Awake() override { cachedObject = gameObject(); }
  // Active exactly when the cell under it is plain floor (code 0) and its height is within `tolerance`
  // of `referenceHeight`.
  void UpdateVisibility(float referenceHeight, float tolerance);
  // The cell the last UpdateVisibility judged: the cell the marker offers. The markers grow in from the
  // player when the picker opens, so their positions pass through other cells on the way.
  engine::Vector3 ShownCell() const { return shownCell_; }

 private:
  engine::Vector3 shownCell_;


 public:
  static void Describe(engine::TypeBuilder<HeightCulledEntity>& t) {
    t.Field("cachedObject", &HeightCulledEntity::cachedObject);
  }
};
