#pragma once
// The result snapshot: poses the current player at an anchor beside the widget that shows the run's total
// (or the chosen level), renders the pair once through its own camera, and reads the picture back for
// sharing. The camera films cells as the terminal draws them: the posed player above, the widget's texts
// below.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/cell_picture.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/text.h"

class SnapshotCamera : public engine::MonoBehaviour {
  ENGINE_OBJECT(SnapshotCamera, engine::MonoBehaviour)

 public:
  // The picture's grid: the map rows around the anchor, then the widget rows.
  static constexpr int Columns = 16;
  static constexpr int MapRows = 5;
  static constexpr int WidgetRows = 3;
  // The level label: the prefix, the level's number, then the word for how its run ended (none while it
  // has not ended).
  static inline const std::string LevelPrefix = "LEVEL ";
  static inline const std::string DoneWord = " DONE";
  static inline const std::string CaughtWord = " CAUGHT";

  engine::Ref<engine::Camera> snapshotCamera;
  engine::Ref<engine::GameObject> kindWidget0;
  engine::Ref<engine::GameObject> kindWidget1;
  engine::Ref<engine::GameObject> kindWidget2;
  engine::Ref<engine::GameObject> levelWidget;
  engine::Ref<engine::Transform> poseAnchor;
  engine::Ref<engine::Text> valueText;
  engine::Ref<engine::Text> levelText;

  // None unless a scene places a snapshot camera.
  static engine::Ref<SnapshotCamera> Instance() { return instance_; }

  void Awake() override;
  // kind: the difficulty tier of the player's chunk (0 to 3; others show as 0); value: the run's total.
  void TakeSnapshot(int kind, int value);
  // The kind the current run's picture shows: the difficulty tier of the chunk holding the current
  // player's row; 0 without a track or off it.
  static int RunKind();
  // This camera has taken a picture. Its picture outlives the scene, so until then it is another scene's
  // run, or nothing at all.
  bool HasPicture() const { return pictured_; }
  // A new texture holding the last picture.
  engine::Texture2D CaptureTexture();
  // What the camera sees now, as cells.
  engine::CellPicture Picture() const;
  // The widget a kind shows: 0, 1, 2, then 1 again for 3; anything else shows as 0.
  engine::Ref<engine::GameObject> KindWidget(int kind) const;

  static void Describe(engine::TypeBuilder<SnapshotCamera>& t) {
    t.Field("snapshotCamera", &SnapshotCamera::snapshotCamera)
        .Field("kindWidget0", &SnapshotCamera::kindWidget0)
        .Field("kindWidget1", &SnapshotCamera::kindWidget1)
        .Field("kindWidget2", &SnapshotCamera::kindWidget2)
        .Field("levelWidget", &SnapshotCamera::levelWidget)
        .Field("poseAnchor", &SnapshotCamera::poseAnchor)
        .Field("valueText", &SnapshotCamera::valueText)
        .Field("levelText", &SnapshotCamera::levelText);
  }

 private:
  void ShowWidget(int kind, int value);
  static std::string LevelLabel(int number);
  void PutPlayers(engine::CellPicture& picture) const;
  void PutWidgetTexts(engine::CellPicture& picture) const;

  bool pictured_ = false;
  inline static engine::Ref<SnapshotCamera> instance_;
};
