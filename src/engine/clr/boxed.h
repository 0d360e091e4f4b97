#pragma once
// A boxed value of the class library: null, or a value carrying its runtime type name. Unbox checks the
// type as the runtime does: null is a null reference, another type an invalid cast naming both types, and
// an enumeration and its underlying integer count as the same type.
#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/clr/collections.h"
#include "engine/clr/exceptions.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// The runtime's name of a boxed type; specialise for game value types and enumerations.
template <class T, class = void>
struct BoxName {
  static std::string Get() { return typeid(T).name(); }
};
template <> struct BoxName<int> { static std::string Get() { return "Int32"; } };
template <> struct BoxName<long long> { static std::string Get() { return "Int64"; } };
template <> struct BoxName<float> { static std::string Get() { return "Single"; } };
template <> struct BoxName<double> { static std::string Get() { return "Double"; } };
template <> struct BoxName<bool> { static std::string Get() { return "Boolean"; } };
template <> struct BoxName<std::string> { static std::string Get() { return "String"; } };
template <> struct BoxName<Vector2> { static std::string Get() { return "Vector2"; } };
template <> struct BoxName<Vector3> { static std::string Get() { return "Vector3"; } };

class Boxed {
 public:
  Boxed() = default;
  Boxed(std::nullptr_t) {}
  template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Boxed> &&
                                              !std::is_same_v<std::decay_t<T>, std::nullptr_t>>>
  Boxed(T value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
      value_ = std::string(value);
      typeName_ = "String";
    } else if constexpr (std::is_enum_v<D>) {
      value_ = static_cast<long long>(value);
      enumType_ = &typeid(D);
      typeName_ = BoxName<D>::Get();
    } else {
      value_ = D(std::move(value));
      typeName_ = BoxName<D>::Get();
    }
  }

  bool IsNull() const { return !value_.has_value(); }
  const std::string& TypeName() const { return typeName_; }

  // For value types: throws NullReferenceException on null, InvalidCastException on another type.
  template <class T>
  T Unbox() const {
    if (IsNull()) throw NullReferenceException("Object reference not set to an instance of an object");
    if constexpr (std::is_enum_v<T>) {
      if (enumType_ && *enumType_ == typeid(T)) return static_cast<T>(std::any_cast<long long>(value_));
      if (auto* i = std::any_cast<int>(&value_)) return static_cast<T>(*i);
      Fail(BoxName<T>::Get());
    } else if constexpr (std::is_same_v<T, int>) {
      // An enumeration over int unboxes as its integer value.
      if (enumType_) return static_cast<int>(std::any_cast<long long>(value_));
      if (auto* v = std::any_cast<int>(&value_)) return *v;
      Fail(BoxName<T>::Get());
    } else {
      if (auto* v = std::any_cast<T>(&value_)) return *v;
      Fail(BoxName<T>::Get());
    }
  }
  // For reference types (Ptr<T>, Ref<T>, text): none on null, InvalidCastException on another type.
  template <class T>
  T As() const {
    if (IsNull()) return T();
    if (auto* v = std::any_cast<T>(&value_)) return *v;
    Fail(BoxName<T>::Get());
  }
  template <class T>
  bool Holds() const {
    return std::any_cast<T>(&value_) != nullptr;
  }

 private:
  [[noreturn]] void Fail(const std::string& wanted) const {
    throw InvalidCastException("Specified cast is not valid: cannot unbox " + typeName_ + " as " + wanted);
  }
  std::any value_;
  std::string typeName_ = "null";
  const std::type_info* enumType_ = nullptr;
};

}  // namespace engine
