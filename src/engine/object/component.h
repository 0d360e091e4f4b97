/*
 * Base for whatever is attached to a GameObject, giving access to the owner and to its other
 * components. The lookups only forward to the owner; their template bodies stand in game_object.h,
 * which callers of them must include.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  ENGINE_OBJECT(Component, Object)

  Ref<GameObject> gameObject() const;
  Ref<Transform> transform() const;
  // This and CompareTag need an owner, whereas gameObject() and transform() return an empty Ref
  // without one.
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;

  // Engine internals.
  GameObject* Owner() const { return gameObject_; }

 protected:
  Component() = default;

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  // In the engine's type index: live and not template data; and on an active object too.
  bool indexed_ = false;
  bool indexedActive_ = false;
};

}  // namespace engine
