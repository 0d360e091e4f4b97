#pragma once
// The content schema in C++: a scene (or a prefab's one root) as plain data, and the builder that turns it
// into live objects. Scene files are read into this schema, so tests can build scenes without files.
//
// References inside `fields` (and `overrides`) are JSON values:
//   {"object": id}                 the object with that id, its transform, or its component of the field's type
//   {"component": id}              the component with that id
//   {"object": id, "type": "T"}    the object's first component of type T
//   {"asset": path}                an asset, a clip of the audio manifest or a prefab (with an optional
//                                  "type" naming a component of the prefab's root)
//   null                           none
// Ids are local to one spec. The objects of a prefab instance are also known as "<instance id>/<prefab id>".
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/type_info.h"
#include "engine/scene/content_error.h"
#include "engine/serial/json.h"

namespace engine {

class ContentLibrary;

// Every member has an initializer, so designated initializers may leave any out.
struct ComponentSpec {
  std::string type{};
  std::string id{};
  bool enabled = true;
  // Field name → value, as in a file.
  json::Value fields = json::Value::object();
};

struct ObjectSpec {
  std::string id{};
  // Unset: the prefab root's name for an instance, else the id's last '/' part, else "GameObject".
  std::optional<std::string> name{};
  // Unset: "Untagged", active, layer 0, a zero pose and unit scale (or the prefab root's values).
  std::optional<std::string> tag{};
  std::optional<bool> active{};
  std::optional<int> layer{};
  std::optional<Vector3> position{};
  std::optional<Vector3> rotation{};  // Euler angles in degrees
  std::optional<Vector3> scale{};
  // A Transform subclass here (RectTransform) becomes the object's transform; its fields apply to it.
  std::vector<ComponentSpec> components{};
  std::vector<ObjectSpec> children{};
  // A prefab instance: the prefab's path under Resources, and its overrides keyed by the object's path in
  // the prefab ("" or "." for its root), then by component type: {"Gate": {"StartGate": {"kind": 3}}}. An
  // object's entry may also hold "active": true or false for the object itself.
  std::string prefab{};
  json::Value overrides = json::Value::object();
};

struct SceneSpec {
  // The file it was read from, for error messages ("scenes/game.scene.json"); may be empty.
  std::string file{};
  std::string name{};
  std::vector<ObjectSpec> objects{};
};

class ContentBuilder {
 public:
  // Builds the objects into the active scene; Awake and OnEnable run once every object stands and its fields
  // are set (or at the end of an enclosing scene build), in file order. Assets and prefabs come from the
  // mounted content folder. Throws ContentError listing every issue, and then leaves nothing standing.
  static std::vector<Ref<GameObject>> Build(const SceneSpec& spec);

  // Engine internals: the builder behind scenes, prefab templates and validation.
  struct Options {
    ContentLibrary* library = nullptr;  // none: asset references and prefab instances are errors
    const TypeRegistry* types = nullptr;  // none: the library's registry, else the global one
    int scene = -2;                     // the active scene, or kTemplateScene for data that is never awoken
    std::function<void(GameObject& root)> onRootCreated;  // before any field is read (prefab cycles)
  };
  struct Outcome {
    std::vector<Ref<GameObject>> roots;  // empty when there were issues (the objects are destroyed)
    std::vector<std::pair<std::string, Ref<Object>>> ids;
    std::vector<ContentIssue> issues;
    // The faults behind `issues`: those of the files it needs that did not load, then its own.
    std::vector<ContentIssue> causes;
  };
  // Never throws for bad content: it reports each issue and goes on where it can.
  static Outcome BuildSpec(const SceneSpec& spec, const Options& options);
  // Reads `fields` into an asset; its references may name assets, clips and prefabs only. Returns the faults
  // of the files they name that did not load.
  static std::vector<ContentIssue> ReadAssetFields(Object& asset, const json::Value& fields, const std::string& file,
                                                   const std::string& objectPath, ContentLibrary* library,
                                                   const TypeRegistry& types, std::vector<ContentIssue>& issues);
};

}  // namespace engine
