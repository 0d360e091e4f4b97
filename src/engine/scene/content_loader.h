#pragma once
// The content folder on disk:
//   build.json                        {"scenes": ["launch", "menu", "game"]}, first the launch scene
//   scenes/<name>.scene.json          {"format": "scene/1", "name": …, "objects": […]}
//   Resources/<path>.prefab.json      {"format": "prefab/1", "root": {…}} ("format" may be left out)
//   Resources/<path>.asset.json       {"type": "LevelSet", "fields": {…}} ("format": "asset/1" optional)
//   audio.json                        {"Audio/land": {"length": 0.35}}
// The loader only reads files into the schema of scene_builder.h; the builder makes the objects.
// Anything unknown or mistyped is a ContentError naming file, object path and field.
#include <string>
#include <vector>

#include "engine/object/type_info.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_builder.h"
#include "engine/serial/json.h"

namespace engine {

struct ContentReport {
  int files = 0;
  std::vector<ContentIssue> issues;
  bool ok() const { return issues.empty(); }
};

class ContentLoader {
 public:
  inline static const std::string kSceneFormat = "scene/1";
  inline static const std::string kPrefabFormat = "prefab/1";
  inline static const std::string kAssetFormat = "asset/1";

  // Makes `dir` the running engine's content folder: Resources::Load reads it and its audio manifest
  // becomes clips. Throws ContentError for a bad manifest.
  static void Mount(const std::string& dir, const TypeRegistry& types = TypeRegistry::Global());
  // Mounts `dir`, reads build.json and registers every listed scene with the engine (buildList and
  // sceneBuilders). Each scene file is read when the scene loads. Throws ContentError.
  static void LoadBuild(const std::string& dir, const TypeRegistry& types = TypeRegistry::Global());
  // Builds scenes/<name>.scene.json of the mounted folder into the active scene; throws ContentError.
  static void BuildScene(const std::string& name);

  // Checks every file under `dir` (the build list, every scene, prefab and asset, the audio manifest)
  // without running game code: objects are built as never-awoken data and destroyed again. Every issue is
  // reported, not only the first of a file. Uses the running engine, or a scratch one when none runs.
  static ContentReport Validate(const std::string& dir, const TypeRegistry& types = TypeRegistry::Global());

  // The readers behind the files, reporting shape errors (unknown keys, wrong value types) as issues.
  static std::vector<std::string> ParseBuildList(const json::Value& v, std::vector<ContentIssue>& issues);
  static SceneSpec ParseScene(const json::Value& v, const std::string& file, std::vector<ContentIssue>& issues);
  static SceneSpec ParsePrefab(const json::Value& v, const std::string& file, std::vector<ContentIssue>& issues);
  // A file's JSON; an unreadable file or invalid JSON is an issue and gives null.
  static json::Value ReadJsonFile(const std::string& root, const std::string& file, std::vector<ContentIssue>& issues);
};

}  // namespace engine
