/*
 * Reads the JSON files of a content folder into specs and passes them to ContentBuilder, for
 * running the game or for checking the whole folder. SpecReader does the parsing and collects
 * issues instead of stopping at the first. LoadBuild checks the scene list, mounts the library and
 * registers a builder for each scene; BuildScene later reads and builds one scene against that
 * mounted library. Validate goes through the same reading and building with a library of its own,
 * and returns the issues in a report where the other two throw ContentError.
 */
#include "engine/scene/content_loader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/object/reflect.h"
#include "engine/persist/file_io.h"
#include "engine/scene/content_library.h"

namespace engine {
namespace {

const std::string kBuildFile = "build.json";
const std::string kAudioFile = "audio.json";
const std::string kSceneSuffix = ".scene.json";
const std::string kPrefabSuffix = ".prefab.json";
const std::string kAssetSuffix = ".asset.json";

std::string SceneFile(const std::string& name) { return "scenes/" + name + kSceneSuffix; }

bool EndsWith(const std::string& s, const std::string& suffix) {
  // The size test comes first because the subtraction would wrap around for a string shorter than
  // the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string LastPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads one file's shape into the schema; every problem is an issue and the bad part is left out.
class SpecReader {
 public:
  // Both arguments are kept as references, so the file name and the issue list must outlive the
  // reader.
  SpecReader(const std::string& file, std::vector<ContentIssue>& issues) : file_(file), issues_(issues) {}

  void Issue(const std::string& path, const std::string& field, const std::string& message) {
    issues_.push_back({file_, path, field, message});
  }

  // On a wrong type out is left untouched, so the caller's default stands.
  bool Text(const json::Value& v, const std::string& path, const std::string& field, std::string& out) {
    if (v.is_string()) {
      out = v.get<std::string>();
      return true;
    }
    Issue(path, field, "expected a string, got " + json::TypeName(v));
    return false;
  }

  // Unknown keys are reported; the known ones are returned by name.
  void CheckKeys(const json::Value& v, const std::string& path, std::initializer_list<const char*> known) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
        Issue(path, it.key(), "unknown key");
  }

  // Scenes must state their format while prefabs may leave it out. A wrong format is reported but
  // does not stop the parse.
  void Format(const json::Value& file, const std::string& expected, bool required) {
    auto format = file.find("format");
    if (format == file.end()) {
      if (required) Issue("", "format", "missing format (expected \"" + expected + "\")");
      return;
    }
    if (*format != expected) Issue("", "format", "unknown format " + format->dump() + " (expected \"" + expected + "\")");
  }

  // Calls ReadObject for each element, which calls back here for children, so the whole tree is
  // read depth first. An element that is not an object is reported and skipped, and its siblings
  // are still read.
  std::vector<ObjectSpec> Objects(const json::Value& v, const std::string& parentPath, const std::string& field) {
    std::vector<ObjectSpec> out;
    if (!v.is_array()) {
      Issue(parentPath, field, "expected an array of objects, got " + json::TypeName(v));
      return out;
    }
    for (const json::Value& o : v) {
      if (!o.is_object()) {
        Issue(parentPath, field, "expected an object, got " + json::TypeName(o));
        continue;
      }
      out.push_back(ReadObject(o, parentPath));
    }
    return out;
  }

  ObjectSpec ReadObject(const json::Value& v, const std::string& parentPath) {
    ObjectSpec s;
    // The path first, so every later message can name the object.
    std::string label;
    // These three decide the object's label, so problems in them are reported under the parent's
    // path.
    if (auto it = v.find("id"); it != v.end()) Text(*it, parentPath, "id", s.id);
    if (auto it = v.find("prefab"); it != v.end()) Text(*it, parentPath, "prefab", s.prefab);
    if (auto it = v.find("name"); it != v.end()) {
      std::string name;
      if (Text(*it, parentPath, "name", name)) s.name = name;
    }
    // The label is the name, else the last part of the id, else that of the prefab. With no name
    // or id, prefab "UI/Button" under "Canvas/Panel" gives the path "Canvas/Panel/Button".
    label = s.name.value_or(!s.id.empty() ? LastPart(s.id) : !s.prefab.empty() ? LastPart(s.prefab) : "GameObject");
    const std::string path = parentPath.empty() ? label : parentPath + "/" + label;

    CheckKeys(v, path, {"id", "name", "tag", "active", "layer", "position", "rotation", "scale", "components",
                        "children", "prefab", "overrides"});
    if (auto it = v.find("tag"); it != v.end()) {
      std::string tag;
      if (Text(*it, path, "tag", tag)) s.tag = tag;
    }
    if (auto it = v.find("active"); it != v.end()) {
      if (it->is_boolean()) s.active = it->get<bool>();
      else Issue(path, "active", "expected true or false, got " + json::TypeName(*it));
    }
    if (auto it = v.find("layer"); it != v.end()) {
      // The range is tested as long long before narrowing to int; otherwise 4294967301 could turn
      // into layer 5.
      if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < 32) s.layer = it->get<int>();
      else Issue(path, "layer", "expected a layer number from 0 to 31, got " + it->dump());
    }
    Pose(v, path, "position", s.position);
    Pose(v, path, "rotation", s.rotation);
    Pose(v, path, "scale", s.scale);
    if (auto it = v.find("components"); it != v.end()) {
      if (!it->is_array()) {
        Issue(path, "components", "expected an array of components, got " + json::TypeName(*it));
      } else {
        for (const json::Value& c : *it) {
          if (!c.is_object()) {
            Issue(path, "components", "expected a component object, got " + json::TypeName(c));
            continue;
          }
          s.components.push_back(ReadComponent(c, path));
        }
      }
    }
    if (auto it = v.find("children"); it != v.end()) s.children = Objects(*it, path, "children");
    if (auto it = v.find("overrides"); it != v.end()) {
      // Only the outer shape is checked here; the overrides themselves are passed on as raw JSON.
      if (s.prefab.empty()) Issue(path, "overrides", "only a prefab instance has overrides");
      else if (!it->is_object()) Issue(path, "overrides", "expected an object keyed by object path, got " + json::TypeName(*it));
      else s.overrides = *it;
    }
    return s;
  }

  // A component without a usable type is still returned, with an empty type, so its other keys are
  // checked in the same pass. Its path then ends in "[]".
  ComponentSpec ReadComponent(const json::Value& v, const std::string& objectPath) {
    ComponentSpec c;
    auto type = v.find("type");
    if (type == v.end() || !type->is_string() || type->get<std::string>().empty()) {
      Issue(objectPath, "components", "every component needs its \"type\"");
    } else {
      c.type = type->get<std::string>();
    }
    const std::string path = objectPath + " [" + c.type + "]";
    CheckKeys(v, path, {"type", "id", "enabled", "fields"});
    if (auto it = v.find("id"); it != v.end()) Text(*it, path, "id", c.id);
    if (auto it = v.find("enabled"); it != v.end()) {
      if (it->is_boolean()) c.enabled = it->get<bool>();
      else Issue(path, "enabled", "expected true or false, got " + json::TypeName(*it));
    }
    if (auto it = v.find("fields"); it != v.end()) {
      if (it->is_object()) c.fields = *it;
      else Issue(path, "fields", "expected an object of fields, got " + json::TypeName(*it));
    }
    return c;
  }

 private:
  void Pose(const json::Value& v, const std::string& path, const char* key, std::optional<Vector3>& out) {
    auto it = v.find(key);
    if (it == v.end()) return;
    // Whatever the codec leaves unwritten keeps this starting value, which is 1 on each axis for a
    // scale and 0 for a position or rotation.
    Vector3 value = std::string(key) == "scale" ? Vector3{1, 1, 1} : Vector3{};
    ReadContext ctx;
    try {
      reflect::Codec<Vector3>::Read(value, *it, ctx);
      // Reached only when the read succeeds. After a FieldError, or when the key is absent, the
      // optional stays empty, so "not given" remains distinct from a zero vector.
      out = value;
    } catch (const FieldError& e) {
      Issue(path, key, e.Message());
    }
  }

  const std::string& file_;
  std::vector<ContentIssue>& issues_;
};

// Expects an empty issue list, since any issue already in it looks like a failed read. Scenes
// without a file are reported but stay in the returned list, so callers go by the issues.
std::vector<std::string> ReadBuildFile(const std::string& dir, std::vector<ContentIssue>& issues) {
  const json::Value build = ContentLoader::ReadJsonFile(dir, kBuildFile, issues);
  if (!issues.empty()) return {};
  std::vector<std::string> scenes = ContentLoader::ParseBuildList(build, issues);
  for (const std::string& name : scenes)
    if (!FileExists(PathCombine(dir, SceneFile(name))))
      issues.push_back({kBuildFile, "", "scenes", "scene '" + name + "' has no file " + SceneFile(name)});
  return scenes;
}

SceneSpec ReadSceneFile(const std::string& dir, const std::string& name, std::vector<ContentIssue>& issues) {
  const std::string file = SceneFile(name);
  const json::Value v = ContentLoader::ReadJsonFile(dir, file, issues);
  // As in ReadBuildFile, the list has to be empty on entry, or a file that was read correctly
  // would be dropped here.
  if (!issues.empty()) return {};
  SceneSpec spec = ContentLoader::ParseScene(v, file, issues);
  if (!spec.name.empty() && spec.name != name)
    issues.push_back({file, "", "name", "the scene is named '" + spec.name + "' but its file is " + file});
  // The file name wins over the name inside. A scene file may leave its name out, but "Game"
  // inside scenes/game.scene.json is reported and the spec is still called "game".
  spec.name = name;
  return spec;
}

// Relative names of the regular files under dir/sub, sorted, so reports come out in a stable order.
std::vector<std::string> FilesUnder(const std::string& dir, const std::string& sub) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  const fs::path base(dir);
  std::error_code ec;
  // A folder that does not exist simply has no files, which is not an issue.
  if (!fs::is_directory(base / sub, ec)) return out;
  // Errors are returned through ec instead of being thrown, and a failed step ends the walk with
  // what was found so far. The names use "/" on every platform, which Validate relies on when it
  // cuts them by prefix.
  for (auto it = fs::recursive_directory_iterator(base / sub, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), base, ec).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// Returns a null value on failure, but a file containing just null parses to the same value.
// Callers therefore have to look at the issues to tell whether the read worked.
json::Value ContentLoader::ReadJsonFile(const std::string& root, const std::string& file,
                                        std::vector<ContentIssue>& issues) {
  std::optional<std::string> text;
  try {
    text = ReadFileBytes(PathCombine(root, file), kMaxReadBytes, Links::Follow);
  } catch (const SystemException& e) {  // an I/O error, or no regular file
    issues.push_back({file, "", "", "cannot be read: " + e.Message()});
    return nullptr;
  }
  if (!text.has_value()) {
    issues.push_back({file, "", "", "file not found"});
    return nullptr;
  }
  try {
    return json::Parse(text.value());
  } catch (const FormatException& e) {
    issues.push_back({file, "", "", e.Message()});
  }
  return nullptr;
}

std::vector<std::string> ContentLoader::ParseBuildList(const json::Value& v, std::vector<ContentIssue>& issues) {
  SpecReader r(kBuildFile, issues);
  std::vector<std::string> out;
  if (!v.is_object()) {
    r.Issue("", "", "expected {\"scenes\": [names]}, got " + json::TypeName(v));
    return out;
  }
  r.CheckKeys(v, "", {"scenes"});
  auto scenes = v.find("scenes");
  if (scenes == v.end() || !scenes->is_array() || scenes->empty()) {
    r.Issue("", "scenes", "expected a non-empty array of scene names, first the launch scene");
    return out;
  }
  std::set<std::string> seen;
  for (const json::Value& s : *scenes) {
    if (!s.is_string() || s.get<std::string>().empty()) {
      r.Issue("", "scenes", "expected a scene name, got " + s.dump());
      continue;
    }
    const std::string name = s.get<std::string>();
    // The set only detects repeats, while out keeps the file's order, which matters because the
    // launch scene comes first. ["menu", "game", "menu"] gives menu and game plus one issue.
    if (!seen.insert(name).second) {
      r.Issue("", "scenes", "scene '" + name + "' is listed twice");
      continue;
    }
    out.push_back(name);
  }
  return out;
}

SceneSpec ContentLoader::ParseScene(const json::Value& v, const std::string& file, std::vector<ContentIssue>& issues) {
  SpecReader r(file, issues);
  SceneSpec spec;
  // Set before any check, so even a spec that is given up early names its file.
  spec.file = file;
  if (!v.is_object()) {
    r.Issue("", "", "expected a scene object, got " + json::TypeName(v));
    return spec;
  }
  r.CheckKeys(v, "", {"format", "name", "objects"});
  r.Format(v, kSceneFormat, true);
  if (auto it = v.find("name"); it != v.end()) r.Text(*it, "", "name", spec.name);
  if (auto it = v.find("objects"); it != v.end()) spec.objects = r.Objects(*it, "", "objects");
  return spec;
}

// A prefab becomes a SceneSpec with exactly one object, so the same builder handles both. Without
// a valid root the object list stays empty, which LoadPrefab takes as the sign to skip the build.
SceneSpec ContentLoader::ParsePrefab(const json::Value& v, const std::string& file, std::vector<ContentIssue>& issues) {
  SpecReader r(file, issues);
  SceneSpec spec;
  spec.file = file;
  if (!v.is_object()) {
    r.Issue("", "", "expected a prefab object {\"root\": {…}}, got " + json::TypeName(v));
    return spec;
  }
  r.CheckKeys(v, "", {"format", "root"});
  r.Format(v, kPrefabFormat, false);
  auto root = v.find("root");
  if (root == v.end() || !root->is_object()) {
    r.Issue("", "root", "a prefab needs one root object");
    return spec;
  }
  spec.objects.push_back(r.ReadObject(*root, ""));
  return spec;
}

// The new library is already mounted when issues in the manifest are thrown.
void ContentLoader::Mount(const std::string& dir, const TypeRegistry& types) {
  ContentLibrary& library = ContentLibrary::Mount(dir, types);
  std::vector<ContentIssue> issues = library.ReadAudioManifest();
  if (!issues.empty()) throw ContentError(std::move(issues));
}

void ContentLoader::LoadBuild(const std::string& dir, const TypeRegistry& types) {
  std::vector<ContentIssue> issues;
  // Checked before mounting, so a faulty build.json throws while any earlier library and scene
  // list are still in place.
  std::vector<std::string> scenes = ReadBuildFile(dir, issues);
  if (!issues.empty()) throw ContentError(std::move(issues));
  Mount(dir, types);
  Engine& engine = Engine::Current();
  engine.buildList = scenes;
  // Scene files are not parsed here but each time their builder runs. The lambda copies the name
  // because the list it comes from ends with this function.
  for (const std::string& name : scenes) engine.sceneBuilders[name] = [name] { BuildScene(name); };
}

void ContentLoader::BuildScene(const std::string& name) {
  ContentLibrary* library = ContentLibrary::Mounted();
  if (!library) throw InvalidOperationException("BuildScene: no content folder is mounted");
  std::vector<ContentIssue> issues;
  SceneSpec spec = ReadSceneFile(library->root(), name, issues);
  // Issues in the file itself stop the scene before any object is created.
  if (!issues.empty()) throw ContentError(std::move(issues));
  ContentBuilder::Options options;
  options.library = library;
  ContentBuilder::Outcome out = ContentBuilder::BuildSpec(spec, options);
  // The causes go first, so the message names the broken prefab or asset and not merely the scene
  // that needed it.
  if (!out.issues.empty()) throw ContentError(std::move(out.causes), out.issues);
}

ContentReport ContentLoader::Validate(const std::string& dir, const TypeRegistry& types) {
  // A scratch engine is made only when none is current. It is declared before the library, so it
  // is destroyed after it.
  std::unique_ptr<Engine> scratch;
  if (!Engine::HasCurrent()) scratch = std::make_unique<Engine>();
  Engine& engine = Engine::Current();
  ContentReport report;
  auto add = [&](std::vector<ContentIssue> found) {
    report.issues.insert(report.issues.end(), found.begin(), found.end());
  };

  std::vector<ContentIssue> issues;
  // build.json counts as a file even when it is absent, because its absence is an issue. The audio
  // manifest is optional and counts only when it exists.
  ++report.files;
  ReadBuildFile(dir, issues);
  add(std::move(issues));

  ContentLibrary library(dir, types);
  if (FileExists(PathCombine(dir, kAudioFile))) {
    ++report.files;
    add(library.ReadAudioManifest());
  }

  // Assets and prefabs before the scenes that use them, so a broken prefab's own errors come first.
  for (const std::string& file : FilesUnder(dir, "Resources")) {
    ++report.files;
    // "Resources/UI/Button.prefab.json" becomes "UI/Button.prefab.json" and then the path
    // "UI/Button", the form Load expects.
    const std::string inside = file.substr(std::string("Resources/").size());
    std::string path;
    if (EndsWith(inside, kPrefabSuffix)) path = inside.substr(0, inside.size() - kPrefabSuffix.size());
    else if (EndsWith(inside, kAssetSuffix)) path = inside.substr(0, inside.size() - kAssetSuffix.size());
    else {
      report.issues.push_back({file, "", "", "not a content file (<path>" + kPrefabSuffix + " or <path>" + kAssetSuffix + ")"});
      continue;
    }
    const ContentLibrary::Entry& entry = library.Load(path);
    // If UI/Button has both an asset and a prefab file, the asset sorts first, but Load picks the
    // prefab, so the names differ and the asset is reported as shadowed. The prefab file then
    // matches the stored entry and adds its issues once.
    if (entry.file != file) {
      // A clip of the manifest, or a prefab, shadows this file at the same path.
      report.issues.push_back({file, "", "", "shadowed: '" + path + "' already names " +
                                                  (entry.file.empty() ? "a clip of audio.json" : entry.file)});
      continue;
    }
    add(entry.issues);
  }
  for (const std::string& file : FilesUnder(dir, "scenes")) {
    ++report.files;
    // "scenes/" is 7 characters long, so a slash from there on means a subfolder, and scene files
    // must lie directly in scenes.
    if (!EndsWith(file, kSceneSuffix) || file.find('/', 7) != std::string::npos) {
      report.issues.push_back({file, "", "", "not a scene file (scenes/<name>" + kSceneSuffix + ")"});
      continue;
    }
    // For "scenes/game.scene.json" that is 22 - 7 - 11 = 4 characters from position 7: "game".
    const std::string name = file.substr(7, file.size() - 7 - kSceneSuffix.size());
    // The list was moved from earlier, and ReadSceneFile takes any issue left in it as a failed
    // read.
    issues.clear();
    SceneSpec spec = ReadSceneFile(dir, name, issues);
    ContentBuilder::Options options;
    options.library = &library;
    options.types = &types;
    options.scene = kTemplateScene;
    // Built even when the file had issues, unlike in BuildScene, so one run reports parsing and
    // building problems together.
    ContentBuilder::Outcome out = ContentBuilder::BuildSpec(spec, options);
    // The scene is only a trial, so its roots are removed before the next one is built; the engine
    // may be one that was already running.
    for (const Ref<GameObject>& root : out.roots)
      if (GameObject* go = root.Get()) engine.Destroy(*go, true);
    add(std::move(issues));
    add(std::move(out.issues));
  }

  // Comes after the last scene, because the scenes are built from this library's templates and
  // assets.
  library.DestroyAll();
  return report;
}

}  // namespace engine
