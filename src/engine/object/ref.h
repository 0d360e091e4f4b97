#pragma once
// Ref<T>: the weak handle game code holds to engine-owned objects. It reads as none once its object is
// destroyed (the engine's "destroyed is null"); using it then throws instead of touching freed memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/clr/exceptions.h"

namespace engine {

class Object;

namespace detail {
// Shared by the object and every Ref to it; `object` becomes null when the object dies.
struct Handle {
  Object* object = nullptr;
  int instanceId = 0;
};
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From a live object (usually `this` inside a component).
  explicit Ref(T* object);
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : handle_(other.handle()), typed_(other.Raw()) {}

  // The object, or nullptr when empty or destroyed. Engine code only; game code uses -> and == nullptr.
  T* Get() const { return handle_ && handle_->object ? typed_ : nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    // Two destroyed references compare equal to each other and to none, as the engine's objects do.
    if (Get() == nullptr || other.Get() == nullptr) return Get() == nullptr && other.Get() == nullptr;
    return handle_ == other.handle();
  }

  // The object as a U, or none when it is not one.
  template <class U>
  Ref<U> As() const;
  // The object as a U; throws InvalidCastException naming both types when it is not one.
  template <class U>
  Ref<U> Cast() const;

  // True when this reference was never set (as opposed to set and then destroyed).
  bool IsEmpty() const { return handle_ == nullptr; }
  int InstanceId() const { return handle_ ? handle_->instanceId : 0; }
  const std::shared_ptr<detail::Handle>& handle() const { return handle_; }
  // The typed pointer whatever the liveness; only for conversions.
  T* Raw() const { return typed_; }

 private:
  T& Deref() const;
  std::shared_ptr<detail::Handle> handle_;
  T* typed_ = nullptr;
};

[[noreturn]] void ThrowMissingReference(int instanceId);
[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowInvalidCast(const Object* from, const char* to);

}  // namespace engine

namespace std {
template <class T>
struct hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<int>()(r.InstanceId()); }
};
}  // namespace std
