/*
 * Turns a run's result into one picture. TakeSnapshot chooses the widget, moves the live player to
 * the anchor for a single render and puts it back; CaptureTexture then copies what that render
 * left in the camera's target texture. The camera gets its content from the cell source installed
 * in Awake, which builds the cells from the scene as it stands when asked, so widget and pose must
 * be in place before the render.
 */
#include "entities/snapshot/snapshot_camera.h"

#include <algorithm>
#include <vector>

#include "core/session/run_session.h"
#include "engine/clr/exceptions.h"
#include "engine/math/mathf.h"
#include "entities/player/player_character.h"
#include "world/grid/grid_entity.h"
#include "world/levels/level_descriptor.h"
#include "world/track/track_manager.h"

namespace {

using engine::Ref;

// The player as the terminal draws it.
constexpr engine::PictureCell kPlayerCell{'@', engine::TerminalColour::Cyan, true};

// A missing scene reference stops the snapshot as the engine's null reference would.
template <class T>
T& Required(const Ref<T>& ref, const char* field) {
  if (ref == nullptr) throw engine::NullReferenceException(std::string("SnapshotCamera: ") + field + " is not set");
  return *ref.Get();
}

void Hide(const Ref<engine::GameObject>& object, const char* field) { Required(object, field).SetActive(false); }

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // All-blank text has no character to keep; without this return, npos would reach substr, which
  // throws.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void SnapshotCamera::Awake() {
  instance_ = Ref<SnapshotCamera>(this);
  if (snapshotCamera == nullptr) return;
  Ref<SnapshotCamera> self(this);
  // The captured Ref reads as null once the component is destroyed, so a source that outlives it
  // gives a picture of the same size with nothing put in it.
  snapshotCamera->cellSource = [self](const engine::Camera&) {
    return self != nullptr ? self->Picture() : engine::CellPicture(Columns, MapRows + WidgetRows);
  };
}

Ref<engine::GameObject> SnapshotCamera::KindWidget(int kind) const {
  switch (kind) {
    case 1:
    case 3: return kindWidget1;
    case 2: return kindWidget2;
    default: return kindWidget0;
  }
}

void SnapshotCamera::ShowWidget(int kind, int value) {
  // Hiding everything first keeps an earlier call's widget from staying up beside the new one. It
  // also proves these references are set, which is why the level branch and the value lines below
  // use them unchecked.
  Hide(Required(valueText, "valueText").gameObject(), "valueText");
  Hide(Required(levelText, "levelText").gameObject(), "levelText");
  Hide(kindWidget0, "kindWidget0");
  Hide(kindWidget1, "kindWidget1");
  Hide(kindWidget2, "kindWidget2");
  Hide(levelWidget, "levelWidget");
  Ref<TrackManager> track = TrackManager::Instance();
  // In level mode the kind and value passed in are ignored: the level's label takes the place of
  // the total.
  if (track != nullptr && track->IsLevelMode && track->Level != nullptr) {
    levelWidget->SetActive(true);
    levelText->gameObject()->SetActive(true);
    levelText->text = LevelLabel(track->Level->Number());
    return;
  }
  Required(KindWidget(kind), "the kind's widget").SetActive(true);
  valueText->text = std::to_string(value);
  valueText->gameObject()->SetActive(true);
}

// The words must hold for the run just played: a level run that was caught did not finish its level.
std::string SnapshotCamera::LevelLabel(int number) {
  const std::string label = LevelPrefix + std::to_string(number);
  Ref<RunSession> run = RunSession::Instance();
  if (run == nullptr || !run->IsOver()) return label;
  // A finished run of level 7 reads "LEVEL 7 DONE" or "LEVEL 7 CAUGHT".
  return label + (run->LevelCompleted() ? DoneWord : CaughtWord);
}

int SnapshotCamera::RunKind() {
  Ref<TrackManager> track = TrackManager::Instance();
  if (track == nullptr) return 0;
  Ref<TrackChunk> chunk = track->FindChunk(engine::CastToInt(PlayerCharacter::CurrentCell().z));
  return chunk != nullptr ? static_cast<int>(chunk->Tier) : 0;
}

void SnapshotCamera::TakeSnapshot(int kind, int value) {
  ShowWidget(kind, value);
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) throw engine::NullReferenceException("SnapshotCamera: there is no current player");
  // Both references are resolved before the player is touched, so a missing one throws while the
  // player still stands where it was.
  engine::Transform& anchor = Required(poseAnchor, "poseAnchor");
  engine::Camera& camera = Required(snapshotCamera, "snapshotCamera");
  const engine::Vector3 stood = player->transform()->position();
  player->transform()->set_position(anchor.position());
  player->StopIdleBlink();
  if (player->model != nullptr) player->model->transform()->set_localPosition(engine::Vector3::zero());
  if (player->stealthMarker != nullptr) player->stealthMarker->SetActive(false);
  player->transform()->set_localRotation(anchor.localRotation());
  // Must stay between posing and restoring, since the picture is built from the player's live
  // position.
  camera.Render();
  // Set only after the render, so a snapshot that throws earlier does not count as a picture.
  pictured_ = true;
  player->transform()->set_position(stood);
  player->StartIdleBlink();
}

engine::Texture2D SnapshotCamera::CaptureTexture() {
  Ref<engine::RenderTexture> target = Required(snapshotCamera, "snapshotCamera").targetTexture.As<engine::RenderTexture>();
  if (target == nullptr) throw engine::NullReferenceException("SnapshotCamera: the camera renders into no texture");
  // ReadPixels copies from the active render texture, so the target has to be made active first.
  engine::RenderTexture::set_active(target);
  engine::Texture2D texture(target->width, target->height);
  // 24-bit RGB has no alpha: a transparent pixel is black.
  for (int x = 0; x < texture.width(); ++x)
    for (int y = 0; y < texture.height(); ++y) texture.SetPixel(x, y, engine::Color(0, 0, 0, 0));
  texture.ReadPixels(0, 0, target->width, target->height, 0, 0);
  texture.Apply();
  return texture;
}

engine::CellPicture SnapshotCamera::Picture() const {
  engine::CellPicture picture(Columns, MapRows + WidgetRows);
  PutPlayers(picture);
  PutWidgetTexts(picture);
  return picture;
}

// The anchor's cell sits in the middle of the map rows; whoever stands near it is filmed.
void SnapshotCamera::PutPlayers(engine::CellPicture& picture) const {
  if (poseAnchor == nullptr) return;
  const engine::Vector3 centre = poseAnchor->position();
  const int cx = GridEntity::RoundToCell(centre.x, GridEntity::InverseCellSize.x);
  const int cz = GridEntity::RoundToCell(centre.z, GridEntity::InverseCellSize.z);
  for (const Ref<PlayerCharacter>& player : engine::Object::FindObjectsOfType<PlayerCharacter>()) {
    const engine::Vector3 p = player->transform()->position();
    // With 16 columns the anchor falls in column 8, and a player one cell further along x lands in
    // column 9.
    const int column = Columns / 2 + GridEntity::RoundToCell(p.x, GridEntity::InverseCellSize.x) - cx;
    // Rows count downwards while z grows upwards, hence the subtraction: the anchor is in row 2 of
    // 5, and a player one cell ahead in z is in row 1.
    const int row = MapRows / 2 - (GridEntity::RoundToCell(p.z, GridEntity::InverseCellSize.z) - cz);
    // A player three cells behind the anchor would get row 5, which is the first widget row, so it
    // is left out.
    if (row >= 0 && row < MapRows) picture.Put(column, row, kPlayerCell);
  }
}

// The shown widget's captions in white, then the number or the level label in the terminal's gold.
void SnapshotCamera::PutWidgetTexts(engine::CellPicture& picture) const {
  std::vector<std::pair<std::string, bool>> lines;
  auto add = [&lines](const engine::Text& text, bool headline) {
    if (!text.isActiveAndEnabled()) return;
    if (std::string line = Trimmed(text.text); !line.empty()) lines.emplace_back(std::move(line), headline);
  };
  // The number and level label may sit inside a widget; skipping them here keeps them from being
  // listed twice.
  auto isHeadline = [this](const engine::Text* text) { return text == valueText.Get() || text == levelText.Get(); };
  for (const Ref<engine::GameObject>& widget : {kindWidget0, kindWidget1, kindWidget2, levelWidget})
    if (widget != nullptr && widget->activeInHierarchy())
      for (const Ref<engine::Text>& text : widget->GetComponentsInChildren<engine::Text>())
        if (!isHeadline(text.Get())) add(*text.Get(), false);
  // Headlines come after the captions, and add drops the one that ShowWidget left hidden.
  for (const Ref<engine::Text>& headline : {valueText, levelText})
    if (headline != nullptr) add(*headline.Get(), true);
  // Lines fill rows 5 to 7 and the rest are dropped, so the headline appears only when at most two
  // captions precede it.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < WidgetRows; ++i)
    picture.PutCentred(MapRows + static_cast<int>(i), lines[i].first,
                       lines[i].second ? engine::TerminalColour::Yellow : engine::TerminalColour::White, lines[i].second);
}
