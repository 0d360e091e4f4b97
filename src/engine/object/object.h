#pragma once
// Object: the base of everything the engine owns (game objects, components, assets).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_info.h"

namespace engine {

class Engine;

class Object {
 public:
  using BaseType = Object;
  static const TypeInfo& StaticType() { return detail::TypeOf<Object>("Object"); }
  virtual const TypeInfo& GetType() const { return StaticType(); }

  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return handle_->instanceId; }

  // Alive: not yet dead. A Destroy()ed object stays alive until the end of the frame.
  bool IsAlive() const { return handle_->object != nullptr; }
  bool IsDestroyPending() const { return destroyPending_; }

  // Destroys at the end of the frame (a GameObject with its whole subtree; a component alone).
  static void Destroy(const Ref<Object>& object);
  // Kills at once; the memory is released at the end of the frame.
  static void DestroyImmediate(const Ref<Object>& object);
  // Keeps a root object across scene loads (a child's root is kept).
  static void DontDestroyOnLoad(const Ref<Object>& object);

  // Live objects of the loaded scenes in creation order; active ones only unless asked.
  template <class T>
  static Ref<T> FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);

  const std::shared_ptr<detail::Handle>& handle() const { return handle_; }

 protected:
  Object();

 private:
  friend class Engine;
  std::shared_ptr<detail::Handle> handle_;
  std::string name_;
  bool destroyPending_ = false;
  // The order the engine registered it in: the order of every find.
  std::uint64_t seq_ = 0;
};

namespace detail {
std::vector<Object*> FindObjectsOfType(const TypeInfo& type, bool includeInactive, bool firstOnly);
}

template <class T>
Ref<T> Object::FindObjectOfType(bool includeInactive) {
  auto found = detail::FindObjectsOfType(T::StaticType(), includeInactive, true);
  return found.empty() ? Ref<T>() : Ref<T>(dynamic_cast<T*>(found.front()));
}

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<Ref<T>> out;
  for (Object* o : detail::FindObjectsOfType(T::StaticType(), includeInactive, false))
    if (T* t = dynamic_cast<T*>(o)) out.push_back(Ref<T>(t));
  return out;
}

template <class T>
Ref<T>::Ref(T* object) {
  if (object) {
    handle_ = static_cast<const Object*>(object)->handle();
    typed_ = object;
  }
}

template <class T>
T& Ref<T>::Deref() const {
  if (!handle_) ThrowNullReference();
  if (!handle_->object) ThrowMissingReference(handle_->instanceId);
  return *typed_;
}

template <class T>
template <class U>
Ref<U> Ref<T>::As() const {
  T* p = Get();
  if (!p) return Ref<U>();
  if (U* u = dynamic_cast<U*>(static_cast<Object*>(p))) return Ref<U>(u);
  return Ref<U>();
}

template <class T>
template <class U>
Ref<U> Ref<T>::Cast() const {
  T* p = Get();
  if (!p) return Ref<U>();
  if (U* u = dynamic_cast<U*>(static_cast<Object*>(p))) return Ref<U>(u);
  ThrowInvalidCast(p, U::StaticType().name.c_str());
}

}  // namespace engine
