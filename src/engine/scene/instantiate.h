#pragma once
// Instantiate: a copy of an object with its components and children. It copies exactly the fields of the
// reflection table (run-time values included; other members keep their construction defaults), points
// references inside the copied hierarchy at the copy, names the root "<name>(Clone)", keeps the active
// states, and runs Awake/OnEnable before it returns (at the end of an enclosing scene build when inside
// one). A copy of a prefab template is live, in the active scene. Instantiate(none) throws
// ArgumentException.
#include <optional>
#include <type_traits>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace engine {

namespace detail {
struct InstantiateArgs {
  std::optional<Vector3> position;  // world pose; unset: the original's
  std::optional<Quaternion> rotation;
  Ref<Transform> parent;
  bool worldPositionStays = false;  // with a parent and no pose: keep the original's world pose
};
// The copy of `original` (an object or a component); its whole object is copied.
Object& Instantiate(const Object* original, const InstantiateArgs& args);
// The hierarchy copy behind Instantiate and prefab instances, into `scene`, without naming or posing the
// root. Fills `map` original → copy (objects, transforms, components). Call inside Begin/EndBuild.
GameObject& CloneHierarchy(const GameObject& original, int scene, CloneMap& map);
}  // namespace detail

// At the original's world pose, without a parent.
Ref<GameObject> Instantiate(const Ref<GameObject>& original);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation);
// Under `parent`, keeping the original's local pose (or its world pose when worldPositionStays).
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                            bool worldPositionStays = false);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            const Ref<Transform>& parent);

// The component forms copy the component's object and answer the copy's component.
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const Ref<T>& original) {
  return Ref<T>(dynamic_cast<T*>(&detail::Instantiate(original.Get(), {})));
}
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation) {
  return Ref<T>(dynamic_cast<T*>(&detail::Instantiate(original.Get(), {position, rotation, {}, false})));
}
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent, bool worldPositionStays = false) {
  return Ref<T>(dynamic_cast<T*>(&detail::Instantiate(original.Get(), {{}, {}, parent, worldPositionStays})));
}
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation, const Ref<Transform>& parent) {
  return Ref<T>(dynamic_cast<T*>(&detail::Instantiate(original.Get(), {position, rotation, parent, false})));
}

}  // namespace engine
