/*
 * Implements object lookup, activation and component search, along with the members of Component
 * and Behaviour that need GameObject or the engine. Creation, scene-wide searches and changes of
 * active or enabled state are passed to the current Engine. Component searches instead walk the
 * object's own list and its transform's children, skipping those no longer alive.
 */
#include "engine/object/game_object.h"

#include "engine/loop/engine.h"

namespace engine {

Ref<GameObject> GameObject::Create(std::string name) {
  return Ref<GameObject>(&Engine::Current().CreateGameObject(std::move(name)));
}

Ref<GameObject> GameObject::Find(std::string_view name) {
  auto found = Engine::Current().FindGameObjects([&](const GameObject& go) { return go.name() == name; }, true);
  return found.empty() ? Ref<GameObject>() : Ref<GameObject>(found.front());
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  auto found = Engine::Current().FindGameObjects([&](const GameObject& go) { return go.CompareTag(tag); }, true);
  return found.empty() ? Ref<GameObject>() : Ref<GameObject>(found.front());
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> out;
  for (GameObject* go :
       Engine::Current().FindGameObjects([&](const GameObject& g) { return g.CompareTag(tag); }, false))
    out.push_back(Ref<GameObject>(go));
  return out;
}

void GameObject::SetActive(bool value) { Engine::Current().SetActive(*this, value); }

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
  return Ref<Component>(&Engine::Current().AddComponent(*this, type));
}

// Returns the first live match in list order, so with several components of a type the one
// earliest in the list wins.
Ref<Component> GameObject::GetComponent(const TypeInfo& type) const {
  for (Component* c : components_)
    if (c->IsAlive() && c->GetType().IsSubclassOf(type)) return Ref<Component>(c);
  return Ref<Component>();
}

// Appends matches parent before child, each child's whole subtree before the next sibling. With
// firstOnly the caller must pass an empty list, because a non-empty one is taken as a hit and ends
// the walk after the first live child.
void GameObject::CollectInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out,
                                   bool firstOnly) const {
  // An inactive object ends the search for its whole subtree, not just for itself.
  if (!includeInactive && !activeInHierarchy_) return;
  for (Component* c : components_)
    if (c->IsAlive() && c->GetType().IsSubclassOf(type)) {
      out.push_back(c);
      if (firstOnly) return;
    }
  for (Transform* child : transform_->ChildrenRaw()) {
    if (!child->IsAlive()) continue;
    child->Owner()->CollectInChildren(type, includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

Ref<GameObject> Component::gameObject() const { return gameObject_ ? Ref<GameObject>(gameObject_) : Ref<GameObject>(); }
Ref<Transform> Component::transform() const {
  return gameObject_ ? Ref<Transform>(gameObject_->TransformRaw()) : Ref<Transform>();
}
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

// With an engine running the change goes through it, not straight into the flag; the direct write
// serves components used without one.
void Behaviour::set_enabled(bool value) {
  if (Engine::HasCurrent()) Engine::Current().SetEnabled(*this, value);
  else enabled_ = value;
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && Owner() && Owner()->activeInHierarchy(); }

}  // namespace engine
