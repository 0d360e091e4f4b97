/*
 * Declares the scene node and defines the typed component lookups for both GameObject and
 * Component. The typed forms mostly pass T's TypeInfo to an untyped search and cast what comes
 * back. Component's versions are defined at the end, where GameObject is a complete type, and
 * forward to the owner. Components are held as raw pointers that can outlast an object's life in
 * the scene, so the searches test IsAlive before using one.
 */
#pragma once
// GameObject: a named, tagged node of the scene carrying components; its first component is its Transform.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace engine {

// Which scene an object belongs to; templates (prefab data) are in none and never found or awoken.
inline constexpr int kTemplateScene = -1;
inline constexpr int kDontDestroyScene = 0;

// Engine is a friend and works on the private state directly; the public methods that add
// components or switch the object on or off go through it.
class GameObject final : public Object {
  ENGINE_OBJECT(GameObject, Object)

  GameObject() = default;
  // A new, active object in the active scene.
  static Ref<GameObject> Create(std::string name = "New Game Object");
  static Ref<GameObject> Find(std::string_view name);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

  Ref<Transform> transform() const { return Ref<Transform>(transform_); }
  // This is the object's own switch, while activeInHierarchy is the state the searches and
  // Behaviour::isActiveAndEnabled go by.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer = 0;

  template <class T>
  Ref<T> AddComponent();
  Ref<Component> AddComponent(const TypeInfo& type);

  Ref<Component> GetComponent(const TypeInfo& type) const;
  // Finds by TypeInfo, then narrows the untyped Ref to T. T therefore needs a StaticType, which a
  // plain interface class does not have.
  template <class T>
  Ref<T> GetComponent() const {
    return GetComponent(T::StaticType()).template As<T>();
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  // Self first, then depth-first; active objects only unless asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;

  // Engine internals.
  const std::vector<Component*>& ComponentsRaw() const { return components_; }
  // Gives the bare pointer for engine code that walks the tree without making a Ref at each step,
  // as CollectInChildren and GetComponentInParent do.
  Transform* TransformRaw() const { return transform_; }
  int SceneHandle() const { return scene_; }
  bool IsTemplate() const { return scene_ == kTemplateScene; }
  void CollectInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out, bool firstOnly) const;

 private:
  friend class Engine;
  std::vector<Component*> components_;
  // Also listed in components_, as the first entry; kept apart so that reaching the transform
  // needs no search.
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::string tag_ = "Untagged";
  int scene_ = kDontDestroyScene;
};

template <class T>
Ref<T> GameObject::AddComponent() {
  return AddComponent(T::StaticType()).template As<T>();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  // Matches by dynamic_cast rather than by TypeInfo, and looks at this object only, not its
  // children. The result follows list order and is empty when nothing fits.
  for (Component* c : components_)
    if (c->IsAlive())
      if (T* t = dynamic_cast<T*>(c)) out.push_back(Ref<T>(t));
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  // The list starts empty, as a firstOnly search requires, and holds at most one entry afterwards.
  CollectInChildren(T::StaticType(), includeInactive, found, true);
  return found.empty() ? Ref<T>() : Ref<T>(dynamic_cast<T*>(found.front()));
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  CollectInChildren(T::StaticType(), includeInactive, found, false);
  std::vector<Ref<T>> out;
  // Every entry has already passed the type test in CollectInChildren, so the cast only changes
  // the pointer type.
  for (Component* c : found) out.push_back(Ref<T>(dynamic_cast<T*>(c)));
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
  // Starts at the object itself and climbs to the root. An inactive object is passed over but does
  // not stop the climb: if a child is switched off under an active parent, a search from the child
  // can still find the parent's component.
  for (const Transform* t = transform_; t; t = t->ParentRaw()) {
    GameObject* go = t->Owner();
    if (!go->activeInHierarchy()) continue;
    if (auto r = go->GetComponent<T>(); r != nullptr) return r;
  }
  return Ref<T>();
}

template <class T>
Ref<T> Component::GetComponent() const {
  // Like the four forwarders after it, this uses the owner without a check, so the component must
  // be attached to an object first.
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
