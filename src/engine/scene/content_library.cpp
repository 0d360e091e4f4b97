/*
 * Finds and builds the clips, prefabs and assets of one content folder and remembers each result
 * by its Resources path. ReadAudioManifest fills the clip table and has to run before Load if
 * clips are to be found. Load tries a clip, a prefab file and an asset file in that order;
 * LoadPrefab and LoadAsset then take the entry from Building to Ready or Failed. Building one file
 * can load others through the same library, so an entry is stored before its content is read.
 * Problems in the content are kept as issues in the entry.
 */
#include "engine/scene/content_library.h"

#include <cmath>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/loop/engine.h"
#include "engine/persist/file_io.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scriptable_object.h"

namespace engine {
namespace {

// Ties the library to the engine that holds this subsystem; the pointer is empty until Mount fills
// it.
struct ContentSubsystem final : EngineSubsystem {
  std::unique_ptr<ContentLibrary> library;
};

std::string LastPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Resources paths stay inside the folder: no empty, "." or ".." parts and no leading separator.
bool IsResourcePath(const std::string& path) {
  if (path.empty() || path.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  // Checks each part between slashes: "UI//Button" gives "UI" and then an empty part, and "UI/"
  // ends in an empty part, so both are refused.
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

// The registry is kept by reference, so it has to outlive the library.
ContentLibrary::ContentLibrary(std::string root, const TypeRegistry& types) : root_(std::move(root)), types_(types) {}

std::string ContentLibrary::FullPath(const std::string& relative) const { return PathCombine(root_, relative); }

ContentLibrary* ContentLibrary::Mounted() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* s = Engine::Current().FindSubsystem<ContentSubsystem>();
  return s ? s->library.get() : nullptr;
}

ContentLibrary& ContentLibrary::Mount(std::string root, const TypeRegistry& types) {
  auto& s = Engine::Current().Subsystem<ContentSubsystem>();
  // An earlier library is deleted here, so references to it from Mount or Mounted must not be used
  // after this call.
  s.library = std::make_unique<ContentLibrary>(std::move(root), types);
  return *s.library;
}

std::vector<ContentIssue> ContentLibrary::ReadAudioManifest() {
  static const std::string kFile = "audio.json";
  std::vector<ContentIssue> issues;
  // Cleared before the first return, so a missing or unreadable manifest leaves no clips from an
  // earlier read.
  clips_.clear();
  if (!FileExists(FullPath(kFile))) return issues;
  const json::Value manifest = ContentLoader::ReadJsonFile(root_, kFile, issues);
  if (!issues.empty()) return issues;
  if (!manifest.is_object()) {
    issues.push_back({kFile, "", "", "expected an object of clips ({\"Audio/land\": {\"length\": 0.35}}), got " +
                                         json::TypeName(manifest)});
    return issues;
  }
  for (auto it = manifest.begin(); it != manifest.end(); ++it) {
    const std::string& path = it.key();
    if (!IsResourcePath(path)) {
      issues.push_back({kFile, path, "", "not a valid clip path"});
      continue;
    }
    const json::Value& clip = it.value();
    if (!clip.is_object()) {
      issues.push_back({kFile, path, "", "expected {\"length\": seconds}, got " + json::TypeName(clip)});
      continue;
    }
    // An unknown key does not end the checks, so a bad length in the same clip is reported too.
    // The clip is stored only when both are in order.
    bool good = true;
    for (auto key = clip.begin(); key != clip.end(); ++key)
      if (key.key() != "length") {
        issues.push_back({kFile, path, key.key(), "unknown key"});
        good = false;
      }
    auto length = clip.find("length");
    if (length == clip.end()) {
      issues.push_back({kFile, path, "length", "every clip needs its length in seconds"});
      continue;
    }
    if (!length->is_number() || !std::isfinite(length->get<double>()) || length->get<double>() < 0) {
      issues.push_back({kFile, path, "length", "expected a length in seconds (a number of at least 0), got " +
                                                   (length->is_number() ? length->dump() : json::TypeName(*length))});
      continue;
    }
    if (good) clips_[path] = length->get<float>();
  }
  return issues;
}

const ContentLibrary::Entry& ContentLibrary::Load(const std::string& path) {
  // A stored entry is returned in whatever state it has. Missing and Failed paths are not tried
  // again, and a path requested during its own build gets its Building entry instead of recursing.
  if (auto it = entries_.find(path); it != entries_.end()) return it->second;
  // std::map keeps the entry where it is while loading adds others (nested prefabs, referenced assets).
  Entry& entry = entries_[path];
  if (!IsResourcePath(path)) return entry;
  if (auto clip = clips_.find(path); clip != clips_.end()) {
    Object& adopted = Engine::Current().AdoptAsset(std::make_unique<AudioClip>(LastPart(path), clip->second));
    entry.object = Ref<Object>(&adopted);
    entry.state = State::Ready;
  } else if (FileExists(FullPath(PrefabFile(path)))) {
    LoadPrefab(path, entry);
  } else if (FileExists(FullPath(AssetFile(path)))) {
    LoadAsset(path, entry);
  }
  return entry;
}

void ContentLibrary::LoadPrefab(const std::string& path, Entry& entry) {
  entry.isPrefab = true;
  entry.file = PrefabFile(path);
  entry.state = State::Building;
  std::vector<ContentIssue> issues;
  const json::Value file = ContentLoader::ReadJsonFile(root_, entry.file, issues);
  SceneSpec spec;
  if (issues.empty()) spec = ContentLoader::ParsePrefab(file, entry.file, issues);
  ContentBuilder::Options options;
  options.library = this;
  options.types = &types_;
  options.scene = kTemplateScene;
  // Publishes the root as soon as the builder reports it, so a nested Load of this path can see
  // the object while the rest is still being built.
  options.onRootCreated = [&entry](GameObject& root) { entry.object = Ref<Object>(&root); };
  ContentBuilder::Outcome built;
  // A spec with some parse issues is still built, so that the builder's issues join them in one
  // report. A file that could not be parsed has no objects and skips the build.
  if (!spec.objects.empty()) built = ContentBuilder::BuildSpec(spec, options);
  issues.insert(issues.end(), built.issues.begin(), built.issues.end());
  GameObject* root = built.roots.empty() ? nullptr : built.roots.front().Get();
  if (!issues.empty() || !root) {
    if (root) Engine::Current().Destroy(*root, true);
    entry.object = Ref<Object>();
    entry.causes = std::move(built.causes);
    // The builder's causes stay in front and this file's own faults follow. This has to copy from
    // issues before they are moved into the entry below.
    AppendNewIssues(entry.causes, issues, true);
    entry.issues = std::move(issues);
    entry.state = State::Failed;
    return;
  }
  Engine::Current().MarkTemplate(*root);
  entry.object = Ref<Object>(root);
  entry.ids = std::move(built.ids);
  entry.state = State::Ready;
}

void ContentLibrary::LoadAsset(const std::string& path, Entry& entry) {
  entry.file = AssetFile(path);
  entry.state = State::Building;
  std::vector<ContentIssue> issues;
  std::vector<ContentIssue> causes;  // of the files its fields name that did not load
  // The one way out for failures. Before the asset is made there is no object to destroy;
  // afterwards the half-filled one is removed, so a Failed entry holds no object.
  auto fail = [&] {
    if (Object* o = entry.object.Get()) Engine::Current().Destroy(*o, true);
    entry.object = Ref<Object>();
    AppendNewIssues(causes, issues, true);
    entry.causes = std::move(causes);
    entry.issues = std::move(issues);
    entry.state = State::Failed;
  };
  const json::Value file = ContentLoader::ReadJsonFile(root_, entry.file, issues);
  if (!issues.empty()) return fail();
  if (!file.is_object()) {
    issues.push_back({entry.file, "", "", "expected {\"type\": …, \"fields\": {…}}, got " + json::TypeName(file)});
    return fail();
  }
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "format" && it.key() != "type" && it.key() != "fields")
      issues.push_back({entry.file, "", it.key(), "unknown key"});
  if (auto format = file.find("format"); format != file.end() && *format != ContentLoader::kAssetFormat)
    issues.push_back({entry.file, "", "format",
                      "unknown format " + format->dump() + " (expected \"" + ContentLoader::kAssetFormat + "\")"});
  auto typeName = file.find("type");
  if (typeName == file.end() || !typeName->is_string()) {
    issues.push_back({entry.file, "", "type", "an asset needs its type name"});
    return fail();
  }
  const std::string name = typeName->get<std::string>();
  const TypeInfo* type = types_.Find(name);
  if (!type) issues.push_back({entry.file, "", "type", "unknown type '" + name + "'"});
  else if (!type->IsSubclassOf(ScriptableObject::StaticType()))
    issues.push_back({entry.file, "", "type", name + " is not an asset type (a ScriptableObject)"});
  else if (!type->factory) issues.push_back({entry.file, "", "type", name + " is abstract"});
  // Only a type that cannot be made ends the load here. After an unknown key or format the asset
  // is still made and its fields read, so their issues are found too, and the check at the end
  // then fails it.
  if (!type || !type->factory || !type->IsSubclassOf(ScriptableObject::StaticType())) return fail();

  std::unique_ptr<Object> made = type->factory();
  made->set_name(LastPart(path));
  Object& asset = Engine::Current().AdoptAsset(std::move(made));
  // Set before the fields are read, so a field that leads back to this path finds the object
  // already in the entry.
  entry.object = Ref<Object>(&asset);
  if (auto fields = file.find("fields"); fields != file.end())
    causes = ContentBuilder::ReadAssetFields(asset, *fields, entry.file, asset.name() + " [" + name + "]", this, types_, issues);
  if (!issues.empty()) return fail();
  entry.state = State::Ready;
}

// Entries keep their state and are not loaded again by Load, so call this when the library is
// finished with.
void ContentLibrary::DestroyAll() {
  for (auto& [path, entry] : entries_)
    if (Object* o = entry.object.Get()) Engine::Current().Destroy(*o, true);
}

}  // namespace engine
