/*
 * Passes scene requests on to the engine that Engine::Current() returns, which supplies the build
 * list, the scene builders and the active scene, so nothing is stored here.
 */
#include "engine/scene/scene_manager.h"

#include <string>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"

namespace engine {

void SceneManager::SetBuildList(std::vector<std::string> names) { Engine::Current().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return Engine::Current().buildList; }

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  // Registering a name again replaces its earlier builder.
  Engine::Current().sceneBuilders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return Engine::Current().sceneBuilders.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestSceneLoad(name); }

void SceneManager::LoadScene(int buildIndex) {
  const auto& list = BuildList();
  // With an empty list even index 0 ends here: the error is logged and no load is requested.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return;
  }
  LoadScene(list[static_cast<std::size_t>(buildIndex)]);
}

Scene SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

}  // namespace engine
