#pragma once
// A tap-target picker: opened by the player's linked action, it slows time, may hide the player's model and
// shows marker cells around the player; a tap on one of its shown markers hands that cell to the kind
// (teleport, throw). A second open, a cancel or a chosen cell closes it.
#include <functional>
#include <string>

#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "entities/pickers/height_culled_entity.h"

class CellTargetPicker : public engine::MonoBehaviour {
  ENGINE_OBJECT(CellTargetPicker, engine::MonoBehaviour)

 public:
  using CellChosenHandler = std::function<void(int)>;
  // The child that holds the markers.
  static inline const std::string MarkersRootName = "Markers";
  static constexpr float TapDistance = 500.0f;
  static constexpr float MarkerTweenTime = 0.2f;

  engine::List<engine::Ref<HeightCulledEntity>> targets;
  bool hidePlayer = true;
  bool isOpen = false;
  float heightTolerance = 5.0f;
  engine::Ref<engine::GameObject> markersRoot;

  void Awake() override;
  // The tap: a release of the primary button while the markers show.
  void Update() override;
  // A picker taken away while open gives its slow hold back.
  void OnDestroy() override;

  virtual bool IsAvailable() { return true; }
  virtual bool IsOpen() { return isOpen; }
  virtual void Open();
  virtual void Cancel() { Close(); }
  virtual void OnCellChosen(int x, int y, int z);
  void Close();

  // A tap at a screen point: ignored while a UI element is selected; otherwise a ray from the main camera
  // (at most TapDistance) that hits one of this picker's shown markers chooses the marker's cell. True when
  // a cell was chosen.
  bool TapAt(engine::Vector3 screenPoint);
  // The pointer belongs to the picker while it is open and on the frame it closed: the tap that chooses a
  // cell is not also the player's step.
  bool TakesTouch() const;
  // The shown marker the collider belongs to; none for anything else.
  engine::Ref<HeightCulledEntity> ShownMarkerOf(const engine::Ref<engine::GameObject>& hit) const;

  static void Describe(engine::TypeBuilder<CellTargetPicker>& t) {
    t.Field("targets", &CellTargetPicker::targets)
        .Field("hidePlayer", &CellTargetPicker::hidePlayer)
        .Field("isOpen", &CellTargetPicker::isOpen)
        .Field("heightTolerance", &CellTargetPicker::heightTolerance)
        .Field("markersRoot", &CellTargetPicker::markersRoot)
        .Method("Open", &CellTargetPicker::Open)
        .Method("Cancel", &CellTargetPicker::Cancel)
        .Method("Close", &CellTargetPicker::Close);
  }

 private:
  void ShowMarkers();
  void TweenMarkers(engine::Vector3 to, std::function<void()> done);

  bool holding_ = false;
  int closedFrame_ = -1;
  int markersTweenId_ = -1;
};
