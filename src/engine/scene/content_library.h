#pragma once
// One content folder's assets, clips and prefab templates, each loaded once and kept for the life of the
// engine. The engine's mounted library serves Resources::Load; validation uses a library of its own.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/type_info.h"
#include "engine/scene/content_error.h"

namespace engine {

class ContentLibrary {
 public:
  enum class State { Missing, Building, Ready, Failed };
  struct Entry {
    State state = State::Missing;
    std::string file;  // relative to the root; empty for clips
    // The prefab root's template GameObject, the asset, or the clip.
    Ref<Object> object;
    // A prefab's own ids, for "<instance id>/<prefab id>" references into its instances.
    std::vector<std::pair<std::string, Ref<Object>>> ids;
    std::vector<ContentIssue> issues;
    // The faults behind a failure: those of the files it needs that did not load, then its own.
    std::vector<ContentIssue> causes;
    bool isPrefab = false;
  };

  ContentLibrary(std::string root, const TypeRegistry& types);
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  const std::string& root() const { return root_; }
  const TypeRegistry& types() const { return types_; }

  // Reads audio.json (a missing file is an empty manifest); returns its issues.
  std::vector<ContentIssue> ReadAudioManifest();
  bool HasClip(const std::string& path) const { return clips_.count(path) != 0; }

  // The clip, prefab or asset at a Resources path, built on first use. A path that names nothing (or
  // leaves the folder) gives a Missing entry.
  const Entry& Load(const std::string& path);

  // Relative file names of a Resources path.
  static std::string PrefabFile(const std::string& path) { return "Resources/" + path + ".prefab.json"; }
  static std::string AssetFile(const std::string& path) { return "Resources/" + path + ".asset.json"; }
  std::string FullPath(const std::string& relative) const;

  // Destroys every template and asset this library made (validation's clean-up).
  void DestroyAll();

  // The running engine's mounted library, or nullptr when no content folder is mounted.
  static ContentLibrary* Mounted();
  // Makes this the running engine's library (replacing any earlier one).
  static ContentLibrary& Mount(std::string root, const TypeRegistry& types);

 private:
  void LoadPrefab(const std::string& path, Entry& entry);
  void LoadAsset(const std::string& path, Entry& entry);

  std::string root_;
  const TypeRegistry& types_;
  std::map<std::string, float> clips_;
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
