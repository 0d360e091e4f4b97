#pragma once
// The three scenes as small test scenes: each has a navigator over sixteen panels (quick slides) and a
// marker object named after the scene, so a test can see which scene stands and how often it was built.
#include <map>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/constants/scene_names.h"
#include "engine/scene/scene_manager.h"
#include "ui/navigator/data_only_behaviour.h"
#include "ui/navigator/screen_navigator.h"

class MenuSceneFixture : public GameFixture {
 protected:
  static constexpr float kSlide = 0.2f;

  std::map<std::string, int> builds;
  // Runs inside every scene build, after the navigator stands.
  std::function<void()> extra;

  void SetUp() override {
    GameFixture::SetUp();
    for (const std::string& name : {SceneNames::Launch, SceneNames::Menu, SceneNames::Game})
      RegisterScene(name, [this, name] {
        ++builds[name];
        engine::GameObject::Create("Scene:" + name);
        BuildScreens();
        if (extra) extra();
      });
  }

  // Loads the scene and lets its first screen slide in.
  void Enter(const std::string& scene) {
    LoadSceneNow(scene);
    Step();
    RunFor(kSlide + 0.05f);
  }

  static engine::Ref<ScreenNavigator> Navigator() { return ScreenNavigator::Instance(); }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

  // Shows the screen and waits for its slide.
  void ShowNow(ScreenId screen) {
    Navigator()->Show(screen);
    RunFor(kSlide + 0.05f);
  }

 private:
  static void BuildScreens() {
    auto root = engine::GameObject::Create("Screens");
    auto navigator = engine::GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    navigator->slideTime = kSlide;
    for (int i = 0; i < 16; ++i) {
      auto panel = engine::GameObject::Create("Panel" + std::to_string(i));
      panel->transform()->SetParent(root->transform(), false);
      navigator->panels.Add(panel->AddComponent<ScreenPanel>());
    }
    auto overlay = engine::GameObject::Create("Overlay");
    navigator->overlays.Add(overlay->AddComponent<DataOnlyBehaviour>());
  }
};
