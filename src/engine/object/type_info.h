#pragma once
// Static type information for engine objects: name, base, factory, and the reflection table
// (methods callable by name now; fields are added by the content layer).
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/object/ref.h"

namespace engine {

class Object;
class TypeInfo;

// The constant argument a by-name call may carry (a UI event's argument, say).
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct MethodInfo {
  std::string name;
  ArgKind argKind = ArgKind::None;
  // Calls the method through a member pointer, so a virtual override on the runtime type wins.
  std::function<void(Object&, const MethodArg&)> invoke;
  // Whether `memberPointer` (of the given static type) is this method; maps Invoke(&T::M) back to a name.
  std::function<bool(const std::type_info&, const void*)> matches;
};

class FieldInfo;  // defined by the reflection layer

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  // Builds a default instance; none for abstract types.
  std::function<std::unique_ptr<Object>()> factory;
  std::vector<MethodInfo> methods;
  // This type's own serialised fields in declaration order (bases hold theirs).
  std::vector<std::shared_ptr<const FieldInfo>> fields;
  // Plain records are described too (for JSON and nested content); they are not engine objects.
  bool isRecord = false;
  // Which per-frame messages the type's behaviours answer (an override somewhere below the message's
  // root); the frame's passes visit only those. True unless the type is seen not to.
  bool hasUpdate = true;
  bool hasLateUpdate = true;
  bool hasOnGUI = true;

  bool IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  // The most-derived registration of a method name, walking from this type to its bases.
  const MethodInfo* FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
      for (const auto& m : t->methods)
        if (m.name == methodName) return &m;
    return nullptr;
  }
  template <class M>
  const MethodInfo* FindMethodByPointer(M memberPointer) const {
    for (const TypeInfo* t = this; t; t = t->base)
      for (const auto& m : t->methods)
        if (m.matches && m.matches(typeid(M), &memberPointer)) return &m;
    return nullptr;
  }
};

namespace detail {

template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else return ArgKind::Object;
}

template <class A>
decltype(auto) ArgAs(const MethodArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                std::is_same_v<D, std::string>) {
    if (auto* v = std::get_if<D>(&arg)) return D(*v);
    if constexpr (std::is_same_v<D, float>)
      if (auto* i = std::get_if<int>(&arg)) return float(*i);
    return D{};
  } else {
    // Ref<U> arguments: a checked cast from the stored object; none when absent or of another type.
    if (auto* r = std::get_if<Ref<Object>>(&arg)) return r->template As<typename D::element_type>();
    return D{};
  }
}

template <class M>
std::function<bool(const std::type_info&, const void*)> PointerMatcher(M memberPointer) {
  return [memberPointer](const std::type_info& type, const void* p) {
    return type == typeid(M) && *static_cast<const M*>(p) == memberPointer;
  };
}

}  // namespace detail

// Fills a TypeInfo from a type's static Describe(TypeBuilder<T>&). The reflection layer adds Field().
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  TypeInfo& Info() { return info_; }

  // A serialised field (defined in engine/object/reflect.h, which every Describe with fields includes).
  template <class C, class V>
  TypeBuilder& Field(const std::string& name, V C::*member);

  template <class C>
  TypeBuilder& Method(const std::string& name, void (C::*m)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods.push_back({name, ArgKind::None,
                             [m](Object& o, const MethodArg&) { (static_cast<T&>(o).*m)(); },
                             detail::PointerMatcher(m)});
    return *this;
  }
  template <class C, class A>
  TypeBuilder& Method(const std::string& name, void (C::*m)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods.push_back({name, detail::ArgKindOf<A>(),
                             [m](Object& o, const MethodArg& arg) { (static_cast<T&>(o).*m)(detail::ArgAs<A>(arg)); },
                             detail::PointerMatcher(m)});
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {

template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};

template <class T>
const TypeInfo* BaseTypeOf() {
  if constexpr (std::is_same_v<T, typename T::BaseType>) return nullptr;
  else return &T::BaseType::StaticType();
}

template <class T>
const TypeInfo& TypeOf(const char* name) {
  static TypeInfo info = [name] {
    TypeInfo t;
    t.name = name;
    t.base = BaseTypeOf<T>();
    if constexpr (std::is_base_of_v<Object, T>) {
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.factory = [] { return std::unique_ptr<Object>(new T()); };
      // &T::Update names the root's own (empty) message unless a class on the way down overrides it.
      if constexpr (requires { typename T::MessageRoot; }) {
        using Root = typename T::MessageRoot;
        if constexpr (requires { { &T::Update } -> std::same_as<void (Root::*)()>; }) t.hasUpdate = false;
        if constexpr (requires { { &T::LateUpdate } -> std::same_as<void (Root::*)()>; }) t.hasLateUpdate = false;
        if constexpr (requires { { &T::OnGUI } -> std::same_as<void (Root::*)()>; }) t.hasOnGUI = false;
      }
    } else {
      t.isRecord = true;
    }
    return t;
  }();
  // A base's Describe takes a TypeBuilder<Base>, so HasDescribe only sees one that T declares itself.
  static const bool described = [] {
    if constexpr (HasDescribe<T>::value) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
    return true;
  }();
  (void)described;
  return info;
}

}  // namespace detail

// Declares a type's static type information and its runtime GetType().
#define ENGINE_OBJECT(T, Base)                                                              \
 public:                                                                                    \
  using BaseType = Base;                                                                    \
  static const ::engine::TypeInfo& StaticType() { return ::engine::detail::TypeOf<T>(#T); } \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }

// Declares a plain record's type information (fields for JSON and nested content).
#define ENGINE_RECORD(T)                                                                    \
 public:                                                                                    \
  using BaseType = T;                                                                       \
  static const ::engine::TypeInfo& StaticType() { return ::engine::detail::TypeOf<T>(#T); }

// Name → type, filled explicitly by each module's Register…Types function (no self-registering statics).
class TypeRegistry {
 public:
  static TypeRegistry& Global();
  template <class T>
  TypeRegistry& Register() {
    Add(T::StaticType());
    return *this;
  }
  void Add(const TypeInfo& info);
  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::vector<const TypeInfo*> order_;
};

}  // namespace engine
