#pragma once
// One cell a guard watches: placed at a grid offset from its zone, turned with the guard, dropped onto
// the ground of the cell it covers and shown only where the guard can see. A shown cell catches the
// current player standing on it unless the player is hidden. The cells behind it on the line of sight are
// its children.
#include <string>

#include "engine/clr/collections.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "world/grid/grid_entity.h"

class DetectionZone;
class PlayerCharacter;
class TrackManager;

class DetectionCell : public GridEntity {
  ENGINE_OBJECT(DetectionCell, GridEntity)

 public:
  // A height difference beyond this cannot be seen.
  static constexpr float maxHeightGap = 4.5f;
  // How far a shown cell floats above the ground.
  static constexpr float indicatorLift = 0.05f;

  bool logDetails = false;
  engine::List<engine::Ref<DetectionCell>> children;
  // What is shown or hidden; the cell's own object unless content names another.
  engine::Ref<engine::GameObject> indicator;
  engine::Ref<TrackManager> track;
  bool active = false;
  float zoneHeight = 0.0f;
  float groundHeight = 0.0f;
  // Offset from the zone in cells, for a zone facing +z; measured when the zone links its cells.
  int localX = 0;
  int localZ = 0;
  int cellX = 0;
  int cellY = 0;
  int cellZ = 0;
  // Set by a fixed partner cell: passed over (hidden) while its children are still evaluated.
  bool forceSkip = false;
  engine::Ref<DetectionZone> zone;

  void Awake() override;
  // Starts hearing the current player's moves.
  void Start() override;

  void Link(const engine::Ref<DetectionZone>& owner);
  // The covered cell for a guard on (x, y, z), by the zone's facing; the children take the same origin.
  void PlaceAt(int x, int y, int z);

  // Stops hearing the player's moves, and hides the chain.
  virtual void Disable();
  virtual void Hide();
  // Hidden itself; the guard sees over it to its children.
  virtual void Skip(float height);
  virtual void Evaluate(float height);
  // Catches the current player standing on this shown cell unless it is hidden.
  virtual void TestPlayer();
  // Blocked hides the whole chain; skipped hides only this cell.
  virtual bool IsBlocked(int code, float ground);
  virtual bool IsSkipped(int code, float ground);

  static void Describe(engine::TypeBuilder<DetectionCell>& t);

 protected:
  engine::Ref<TrackManager> Track();
  // Reads the covered cell's ground height and code, for a guard at `height`.
  int ReadGround(float height);
  // Drops the cell onto the ground and shows it.
  void ShowOnGround();
  // True when the current player stands on this cell while it is shown; none when there is no player.
  engine::Ref<PlayerCharacter> PlayerOnCell();
  // The stealth boost (unless mid-step) and the cloak protect on every kind of cell.
  static bool ShieldedByStealth(PlayerCharacter& player);
  std::string Name() const;

 private:
  // The move event calls this, and it reaches the most derived test.
  void OnPlayerMoved() { TestPlayer(); }
};
