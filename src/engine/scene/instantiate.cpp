/*
 * Copies an object hierarchy in two passes: Copier first creates the objects and components and
 * notes each original with its copy, then CloneHierarchy copies the fields through that map.
 * Instantiate wraps this in a build, so the copy is named, posed and parented before it wakes. The
 * Ref overloads at the end only choose which pose and parent go into InstantiateArgs.
 */
#include "engine/scene/instantiate.h"

#include <utility>
#include <vector>

#include "engine/loop/engine.h"

namespace engine::detail {
namespace {

struct Copier {
  Engine& engine;
  int scene;
  CloneMap& map;
  std::vector<std::pair<const Component*, Component*>> pairs;

  // Depth first: an object is created, mapped, parented and given its components before its
  // children, which hang under `to`.
  GameObject& Copy(const GameObject& original, Transform* parent) {
    const Transform& from = *original.TransformRaw();
    const TypeInfo& transformType = from.GetType();
    // Only a transform of another type is named to the engine; null asks for the plain one.
    GameObject& go = engine.CreateGameObject(original.name(), scene,
                                             &transformType == &Transform::StaticType() ? nullptr : &transformType);
    go.set_tag(original.tag());
    go.layer = original.layer;
    Transform& to = *go.TransformRaw();
    to.set_localPosition(from.localPosition());
    to.set_localRotation(from.localRotation());
    to.set_localScale(from.localScale());
    map[&original] = &go;
    map[&from] = &to;
    pairs.emplace_back(&from, &to);
    if (parent) engine.SetParent(to, parent);
    for (const Component* c : original.ComponentsRaw()) {
      // The transform already has its copy and pair from above; a dead component gets neither, so
      // it leaves no entry in the map.
      if (c == &from || !c->IsAlive()) continue;
      Component& copy = engine.AddComponent(go, c->GetType());
      if (auto* b = dynamic_cast<const Behaviour*>(c); b && !b->enabled())
        if (auto* cb = dynamic_cast<Behaviour*>(&copy)) cb->set_enabled(false);
      map[c] = &copy;
      pairs.emplace_back(c, &copy);
    }
    if (!original.activeSelf()) engine.SetActive(go, false);
    // A snapshot: the copy never joins the original's hierarchy, but stay safe against a shared parent.
    const std::vector<Transform*> children = from.ChildrenRaw();
    for (const Transform* child : children)
      if (child->IsAlive()) Copy(*child->Owner(), &to);
    return go;
  }
};

const GameObject* OwnerOf(const Object* original) {
  if (auto* go = dynamic_cast<const GameObject*>(original)) return go;
  if (auto* c = dynamic_cast<const Component*>(original)) return c->Owner();
  return nullptr;
}

}  // namespace

GameObject& CloneHierarchy(const GameObject& original, int scene, CloneMap& map) {
  Copier copier{Engine::Current(), scene, map, {}};
  GameObject& root = copier.Copy(original, nullptr);
  // Fields last, once every copy exists, so references inside the hierarchy land on the copies.
  for (const auto& [from, to] : copier.pairs)
    reflect::CopyRecordFields(from->GetType(), static_cast<const Object*>(from), static_cast<Object*>(to), map);
  return root;
}

Object& Instantiate(const Object* original, const InstantiateArgs& args) {
  if (!original || !original->IsAlive()) throw ArgumentException("The Object you want to instantiate is null.");
  const GameObject* source = OwnerOf(original);
  if (!source) throw ArgumentException("Instantiate: a " + original->GetType().name + " cannot be instantiated");
  Engine& engine = Engine::Current();
  const Transform& from = *source->TransformRaw();
  const Vector3 worldPosition = from.position();
  const Quaternion worldRotation = from.rotation();

  // Awake and OnEnable wait for EndBuild, so they see the copy with its fields, name, pose and
  // parent set.
  engine.BeginBuild();
  GameObject* root = nullptr;
  try {
    CloneMap map;
    root = &CloneHierarchy(*source, -2, map);
    root->set_name(source->name() + "(Clone)");
    Transform& t = *root->TransformRaw();
    Transform* parent = args.parent.Get();
    if (args.position.has_value() || args.rotation.has_value()) {
      // Parent first: the setters below take world values, so the new parent must already count. A
      // half that was not given comes from the original's world pose.
      if (parent) engine.SetParent(t, parent);
      t.set_position(args.position.value_or(worldPosition));
      t.set_rotation(args.rotation.value_or(worldRotation));
    } else if (parent) {
      if (args.worldPositionStays) {
        // Without a parent, local equals world, so the copy takes the original's world pose and
        // size here and SetParent then keeps it. An original at world x 11 put under an unrotated,
        // unscaled parent at x 4 ends at local x 7.
        t.set_localPosition(worldPosition);
        t.set_localRotation(worldRotation);
        t.set_localScale(from.lossyScale());
        t.SetParent(args.parent, true);
      } else {
        engine.SetParent(t, parent);
      }
    } else {
      t.set_localPosition(worldPosition);
      t.set_localRotation(worldRotation);
    }
    // For a component this finds that component's copy, not the root.
    auto copy = map.find(original);
    Object& result = copy == map.end() ? static_cast<Object&>(*root) : *copy->second;
    engine.EndBuild();
    return result;
  } catch (...) {
    if (root) engine.Destroy(*root, true);
    engine.EndBuild();
    throw;
  }
}

}  // namespace engine::detail

namespace engine {

// The cast holds because a GameObject maps to its own copy, which is a GameObject.
Ref<GameObject> Instantiate(const Ref<GameObject>& original) {
  return Ref<GameObject>(static_cast<GameObject*>(&detail::Instantiate(original.Get(), {})));
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation) {
  return Ref<GameObject>(static_cast<GameObject*>(&detail::Instantiate(original.Get(), {position, rotation, {}, false})));
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent, bool worldPositionStays) {
  return Ref<GameObject>(
      static_cast<GameObject*>(&detail::Instantiate(original.Get(), {{}, {}, parent, worldPositionStays})));
}

// The position is in world space even with a parent: x 3 under an unrotated, unscaled parent at x
// 10 gives local x -7.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            const Ref<Transform>& parent) {
  return Ref<GameObject>(
      static_cast<GameObject*>(&detail::Instantiate(original.Get(), {position, rotation, parent, false})));
}

}  // namespace engine
