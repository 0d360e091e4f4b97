#pragma once
// Resources::Load: assets, clips and prefabs of the mounted content folder by path ("Chunks/start_01"),
// each loaded once per engine. A prefab answers its root as template data: never awoken, never found,
// never changed by play; Instantiate it for a live copy.
#include <string>
#include <type_traits>

#include "engine/object/game_object.h"

namespace engine {

class Resources {
 public:
  // None when nothing is at the path (or no content folder is mounted); ContentError when the file is bad.
  static Ref<Object> Load(const std::string& path);

  // For a component type, the prefab root's T (none when it has none); otherwise a checked cast
  // (InvalidCastException naming both types).
  template <class T>
  static Ref<T> Load(const std::string& path) {
    Ref<Object> found = Load(path);
    if (found == nullptr) return Ref<T>();
    if constexpr (std::is_base_of_v<Component, T>) return found.Cast<GameObject>()->template GetComponent<T>();
    else return found.Cast<T>();
  }
};

}  // namespace engine
