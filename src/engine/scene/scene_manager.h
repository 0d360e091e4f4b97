#pragma once
// Scenes by name, single mode: a load applies at the next frame, after its caller has finished.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool IsValid() const { return handle != 0; }
};

// Builds a scene's objects; the engine runs their Awake/OnEnable once the whole scene stands.
using SceneBuilder = std::function<void()>;

class SceneManager {
 public:
  // The scene list, first the launch scene.
  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& BuildList();
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static Scene GetActiveScene();
};

}  // namespace engine
