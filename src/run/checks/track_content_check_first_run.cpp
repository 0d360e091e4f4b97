/*
 * Walks the parsed game scene as specs, without instantiating it, to report step triggers in the
 * first-run level. CheckFirstRunTiles reads and parses the scene, FindFirstRun descends
 * depth-first to the first object with the root's name, and CheckSubtree then visits that object
 * and its descendants. The issues go into one list passed by reference down the recursion.
 */
#include "run/checks/track_content_check_first_run.h"

#include "engine/object/game_object.h"
#include "engine/object/type_info.h"
#include "engine/scene/content_loader.h"
#include "entities/triggers/step_trigger.h"

namespace track_check {
namespace {

// An unnamed object goes by the last segment of its id: "a/b" gives "b", and an id without a slash
// is used whole.
std::string NameOf(const engine::ObjectSpec& object) {
  if (object.name) return object.name.value();
  const auto slash = object.id.rfind('/');
  return slash == std::string::npos ? object.id : object.id.substr(slash + 1);
}

// Components in the scene spec are matched by registered type, so subclasses of StepTrigger count
// and an unregistered type name is passed over. Prefab contents are not in the spec and need the
// library.
void CheckSubtree(const engine::ObjectSpec& object, const std::string& path, engine::ContentLibrary& library,
                  std::vector<engine::ContentIssue>& issues) {
  const std::string problem = "a floor tile in the first-run level, where no run is started, so its effect never ends";
  for (const engine::ComponentSpec& component : object.components) {
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(component.type);
    if (type != nullptr && type->IsSubclassOf(StepTrigger::StaticType()))
      issues.push_back({GameSceneFile, path, component.type, problem});
  }
  if (!object.prefab.empty()) {
    const engine::ContentLibrary::Entry& entry = library.Load(object.prefab);
    // The true argument includes inactive tiles, which could be switched on later.
    if (auto root = entry.object.As<engine::GameObject>(); entry.isPrefab && root != nullptr)
      for (const auto& tile : root->GetComponentsInChildren<StepTrigger>(true))
        issues.push_back({GameSceneFile, path, object.prefab + ": " + tile->gameObject()->name(), problem});
  }
  for (const engine::ObjectSpec& child : object.children) CheckSubtree(child, path + "/" + NameOf(child), library, issues);
}

// The first-run root wherever it sits in the scene; false when there is none.
bool FindFirstRun(const std::vector<engine::ObjectSpec>& objects, const std::string& path,
                  engine::ContentLibrary& library, std::vector<engine::ContentIssue>& issues) {
  for (const engine::ObjectSpec& object : objects) {
    const std::string here = path.empty() ? NameOf(object) : path + "/" + NameOf(object);
    if (NameOf(object) == FirstRunRootName) {
      CheckSubtree(object, here, library, issues);
      return true;
    }
    // The first match ends the search at every level of the recursion, so a second root of that
    // name is not checked.
    if (FindFirstRun(object.children, here, library, issues)) return true;
  }
  return false;
}

}  // namespace

void CheckFirstRunTiles(const std::string& dir, engine::ContentLibrary& library, std::vector<engine::ContentIssue>& issues) {
  // A missing or malformed scene is the generic check's to report.
  std::vector<engine::ContentIssue> ignored;
  const engine::json::Value scene = engine::ContentLoader::ReadJsonFile(dir, GameSceneFile, ignored);
  if (scene.is_null()) return;
  const engine::SceneSpec spec = engine::ContentLoader::ParseScene(scene, GameSceneFile, ignored);
  FindFirstRun(spec.objects, "", library, issues);
}

}  // namespace track_check
