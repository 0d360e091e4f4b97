#pragma once
// A snapshot camera wired as the game scene wires it: its own camera rendering into a 288 x 192 picture,
// the four widgets with a caption each, the value and level texts, and a pose anchor far off the track.
#include <string>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scriptable_object.h"
#include "engine/ui/text.h"
#include "entities/snapshot/snapshot_camera.h"

namespace snapshot_rig {

inline engine::Ref<engine::GameObject> Widget(const engine::Ref<engine::GameObject>& root, const std::string& caption) {
  auto widget = engine::GameObject::Create(caption);
  widget->transform()->SetParent(root->transform(), false);
  auto text = engine::GameObject::Create("Caption");
  text->transform()->SetParent(widget->transform(), false);
  text->AddComponent<engine::Text>()->text = caption;
  return widget;
}

inline engine::Ref<engine::Text> Label(const engine::Ref<engine::GameObject>& root, const std::string& name) {
  auto label = engine::GameObject::Create(name);
  label->transform()->SetParent(root->transform(), false);
  return label->AddComponent<engine::Text>();
}

// The anchor stands at (900, 0, 18), turned half round.
inline engine::Ref<SnapshotCamera> Build() {
  auto root = engine::GameObject::Create("Snapshot");
  auto cameraObject = engine::GameObject::Create("Camera");
  cameraObject->transform()->SetParent(root->transform(), false);
  auto camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color(0.06f, 0.08f, 0.12f, 1.0f);
  engine::Ref<engine::RenderTexture> picture = engine::ScriptableObject::CreateInstance<engine::RenderTexture>();
  picture->width = 288;
  picture->height = 192;
  camera->targetTexture = picture;
  auto anchor = engine::GameObject::Create("Pose");
  anchor->transform()->set_position(engine::Vector3(900, 0, 18));
  anchor->transform()->set_eulerAngles(engine::Vector3(0, 180, 0));
  // Wired before the component wakes, as a scene load sets fields before Awake.
  auto holder = engine::GameObject::Create("SnapshotCamera");
  holder->SetActive(false);
  auto snapshot = holder->AddComponent<SnapshotCamera>();
  snapshot->snapshotCamera = camera;
  snapshot->kindWidget0 = Widget(root, "RUN TOTAL");
  snapshot->kindWidget1 = Widget(root, "TOUGH RUN");
  snapshot->kindWidget2 = Widget(root, "NIGHT RUN");
  snapshot->levelWidget = Widget(root, "CHOSEN LEVEL");
  snapshot->poseAnchor = anchor->transform();
  snapshot->valueText = Label(root, "Value");
  snapshot->levelText = Label(root, "LevelLabel");
  holder->SetActive(true);
  return snapshot;
}

}  // namespace snapshot_rig
