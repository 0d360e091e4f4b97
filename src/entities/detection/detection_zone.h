#pragma once
// A guard's detection cells: the chains of cells laid out in front of it, turned with the guard's facing
// and re-placed and re-tested whenever the guard's character base asks.
#include "engine/clr/collections.h"
#include "engine/math/vector2.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class DetectionCell;

class DetectionZone : public engine::MonoBehaviour {
  ENGINE_OBJECT(DetectionZone, engine::MonoBehaviour)

 public:
  // The roots of the cell chains.
  engine::List<engine::Ref<DetectionCell>> cells;
  // Placed and evaluated before `cells`: the fixed cells that tell their partners to be passed over.
  engine::List<engine::Ref<DetectionCell>> leadingCells;
  // Forward on the grid: (0, 1), (1, 0), (0, -1) or (-1, 0).
  engine::Vector2 facing;

  // Reads the facing and measures every cell's offset from the zone.
  void Start() override;
  // From the y angle of the world rotation: below 45 +z, below 135 +x, below 225 -z, else -x.
  void UpdateFacing();

  // Re-places and re-tests every cell for a guard standing on (x, y, z) at world height `height`.
  virtual void Evaluate(int x, int y, int z, float height);
  // Neither touches leadingCells.
  virtual void HideAll();
  virtual void DisableAll();

  static void Describe(engine::TypeBuilder<DetectionZone>& t);

 private:
  void LinkCells();
  // A guard's forced refresh at its own start may come before the zone's Start; the cells are linked then.
  bool linked_ = false;
};
