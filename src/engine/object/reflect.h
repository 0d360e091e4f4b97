#pragma once
// The reflection table's fields: one description per serialised field serves content loading,
// Instantiate (copy exactly these fields, remapping references into the copy) and JsonUtility.
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/clr/collections.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "engine/object/type_info.h"
#include "engine/serial/json.h"

namespace engine {

// A bad value for a field; the loader adds the file, object path and field name.
class FieldError : public Exception {
 public:
  using Exception::Exception;
  const char* TypeName() const noexcept override { return "FieldError"; }
};

// Resolves references while reading content; JsonUtility reads without one (references stay none).
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // `value` is {"object": id}, {"component": id}, {"object": id, "type": T} or {"asset": path}. Returns the
  // object, or throws FieldError naming what is wrong (a dangling id, a wrong type).
  virtual Object* Resolve(const json::Value& value, const TypeInfo& expected) = 0;
};

struct ReadContext {
  ReferenceResolver* resolver = nullptr;
  // JsonUtility's leniency: a mistyped value keeps the default instead of failing.
  bool lenient = false;
};

// Original → copy, for Instantiate; references to objects outside the copied hierarchy are kept.
using CloneMap = std::unordered_map<const Object*, Object*>;

class FieldInfo {
 public:
  explicit FieldInfo(std::string n) : name(std::move(n)) {}
  virtual ~FieldInfo() = default;
  std::string name;
  // `instance` points at the declaring type's object (an Object* for engine objects).
  virtual void Read(void* instance, const json::Value& value, ReadContext& ctx) const = 0;
  virtual json::Value Write(const void* instance) const = 0;
  virtual void Copy(const void* from, void* to, const CloneMap& map) const = 0;
};

// Every field of a type, base class first, in declaration order.
std::vector<const FieldInfo*> AllFields(const TypeInfo& type);
const FieldInfo* FindField(const TypeInfo& type, std::string_view name);

// A UI event's persistent call: a target, a method name resolved on the target's runtime type, and an
// optional constant argument.
struct PersistentCall {
  Ref<Object> target;
  std::string method;
  MethodArg arg;
  bool operator==(const PersistentCall& o) const { return target == o.target && method == o.method && arg == o.arg; }
};
// Calls each in order, inside the guard; a missing target or method is logged.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls);

namespace reflect {

template <class V, class = void>
struct Codec;

template <class T>
void* AsInstance(Object* o) {
  return static_cast<T*>(o);
}

[[noreturn]] void Mismatch(const char* expected, const json::Value& v);

template <class V>
struct Codec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static void Read(V& out, const json::Value& v, ReadContext&) {
    if (!v.is_number()) Mismatch("a number", v);
    if constexpr (std::is_integral_v<V>) {
      if (!v.is_number_integer()) {
        const double d = v.get<double>();
        if (d != static_cast<double>(static_cast<long long>(d))) Mismatch("a whole number", v);
        out = static_cast<V>(d);
        return;
      }
    }
    out = v.get<V>();
  }
  static json::Value Write(const V& in) { return in; }
  static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<bool> {
  static void Read(bool& out, const json::Value& v, ReadContext&) {
    if (!v.is_boolean()) Mismatch("true or false", v);
    out = v.get<bool>();
  }
  static json::Value Write(const bool& in) { return in; }
  static void Copy(const bool& from, bool& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<std::string> {
  static void Read(std::string& out, const json::Value& v, ReadContext&) {
    if (v.is_null()) {
      out.clear();
      return;
    }
    if (!v.is_string()) Mismatch("a string", v);
    out = v.get<std::string>();
  }
  static json::Value Write(const std::string& in) { return in; }
  static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

// Enums are stored as their integer values.
template <class V>
struct Codec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static void Read(V& out, const json::Value& v, ReadContext&) {
    if (!v.is_number_integer()) Mismatch("an enum number", v);
    out = static_cast<V>(v.get<long long>());
  }
  static json::Value Write(const V& in) { return static_cast<long long>(in); }
  static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};

// Vectors and colours read from arrays ([x, y, z]) as content writes them, or from objects ({"x": …})
// as JsonUtility writes them.
void ReadFloats(const json::Value& v, const char* const* keys, int count, int required, float* out);

template <>
struct Codec<Vector2> {
  static void Read(Vector2& out, const json::Value& v, ReadContext&) {
    static const char* const keys[] = {"x", "y"};
    float f[2] = {out.x, out.y};
    ReadFloats(v, keys, 2, 2, f);
    out = {f[0], f[1]};
  }
  static json::Value Write(const Vector2& in) { return json::Value{{"x", in.x}, {"y", in.y}}; }
  static void Copy(const Vector2& from, Vector2& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Vector3> {
  static void Read(Vector3& out, const json::Value& v, ReadContext&) {
    static const char* const keys[] = {"x", "y", "z"};
    float f[3] = {out.x, out.y, out.z};
    ReadFloats(v, keys, 3, 3, f);
    out = {f[0], f[1], f[2]};
  }
  static json::Value Write(const Vector3& in) { return json::Value{{"x", in.x}, {"y", in.y}, {"z", in.z}}; }
  static void Copy(const Vector3& from, Vector3& to, const CloneMap&) { to = from; }
};

// Content writes rotations as Euler angles [x, y, z]; JsonUtility as {"x","y","z","w"}.
template <>
struct Codec<Quaternion> {
  static void Read(Quaternion& out, const json::Value& v, ReadContext&) {
    if (v.is_array()) {
      static const char* const keys[] = {"x", "y", "z"};
      float f[3] = {0, 0, 0};
      ReadFloats(v, keys, 3, 3, f);
      out = Quaternion::Euler(f[0], f[1], f[2]);
      return;
    }
    static const char* const keys[] = {"x", "y", "z", "w"};
    float f[4] = {out.x, out.y, out.z, out.w};
    ReadFloats(v, keys, 4, 4, f);
    out = Quaternion(f[0], f[1], f[2], f[3]);
  }
  static json::Value Write(const Quaternion& in) {
    return json::Value{{"x", in.x}, {"y", in.y}, {"z", in.z}, {"w", in.w}};
  }
  static void Copy(const Quaternion& from, Quaternion& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Color> {
  static void Read(Color& out, const json::Value& v, ReadContext&) {
    static const char* const keys[] = {"r", "g", "b", "a"};
    float f[4] = {out.r, out.g, out.b, 1.0f};
    ReadFloats(v, keys, 4, 3, f);
    out = Color(f[0], f[1], f[2], f[3]);
  }
  static json::Value Write(const Color& in) {
    return json::Value{{"r", in.r}, {"g", in.g}, {"b", in.b}, {"a", in.a}};
  }
  static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

template <class T>
struct Codec<Ref<T>> {
  static void Read(Ref<T>& out, const json::Value& v, ReadContext& ctx) {
    if (v.is_null()) {
      out = Ref<T>();
      return;
    }
    if (!v.is_object()) Mismatch("a reference ({\"object\": id}, {\"component\": id} or {\"asset\": path})", v);
    if (!ctx.resolver) return;  // JsonUtility keeps references as they are
    Object* o = ctx.resolver->Resolve(v, T::StaticType());
    T* typed = o ? dynamic_cast<T*>(o) : nullptr;
    if (o && !typed) throw FieldError("refers to a " + o->GetType().name + ", not a " + T::StaticType().name);
    out = Ref<T>(typed);
  }
  static json::Value Write(const Ref<T>& in) {
    if (in == nullptr) return nullptr;
    return json::Value{{"instanceID", in.InstanceId()}};
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
    T* p = from.Get();
    if (!p) {
      to = Ref<T>();
      return;
    }
    auto it = map.find(static_cast<const Object*>(p));
    to = it == map.end() ? from : Ref<T>(dynamic_cast<T*>(it->second));
  }
};

void ReadRecordFields(const TypeInfo& type, void* instance, const json::Value& v, ReadContext& ctx);
json::Value WriteRecordFields(const TypeInfo& type, const void* instance);
void CopyRecordFields(const TypeInfo& type, const void* from, void* to, const CloneMap& map);

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::StaticType())>>
    : std::bool_constant<!std::is_base_of_v<Object, T>> {};

// A nested plain record, by value.
template <class V>
struct Codec<V, std::enable_if_t<IsRecord<V>::value>> {
  static void Read(V& out, const json::Value& v, ReadContext& ctx) {
    if (!v.is_object()) Mismatch("an object", v);
    ReadRecordFields(V::StaticType(), &out, v, ctx);
  }
  static json::Value Write(const V& in) { return WriteRecordFields(V::StaticType(), &in); }
  static void Copy(const V& from, V& to, const CloneMap& map) { CopyRecordFields(V::StaticType(), &from, &to, map); }
};

// A plain record by reference; Instantiate copies it deeply, as the engine serialises such data by value.
template <class T>
struct Codec<Ptr<T>> {
  static void Read(Ptr<T>& out, const json::Value& v, ReadContext& ctx) {
    if (v.is_null()) {
      out = Ptr<T>();
      return;
    }
    if (!v.is_object()) Mismatch("an object or null", v);
    Ptr<T> made = MakePlain<T>();
    ReadRecordFields(T::StaticType(), made.Shared().get(), v, ctx);
    out = made;
  }
  static json::Value Write(const Ptr<T>& in) {
    if (!in) return nullptr;
    return WriteRecordFields(T::StaticType(), in.Shared().get());
  }
  static void Copy(const Ptr<T>& from, Ptr<T>& to, const CloneMap& map) {
    if (!from) {
      to = Ptr<T>();
      return;
    }
    Ptr<T> made = MakePlain<T>();
    CopyRecordFields(T::StaticType(), from.Shared().get(), made.Shared().get(), map);
    to = made;
  }
};

template <class Seq, class E>
struct SequenceCodec {
  static void Read(Seq& out, const json::Value& v, ReadContext& ctx) {
    if (!v.is_array()) Mismatch("an array", v);
    std::vector<E> items;
    items.reserve(v.size());
    std::size_t i = 0;
    for (const auto& element : v) {
      E e{};
      try {
        Codec<E>::Read(e, element, ctx);
      } catch (const FieldError& err) {
        throw FieldError("[" + std::to_string(i) + "]: " + err.Message());
      }
      items.push_back(std::move(e));
      ++i;
    }
    Assign(out, std::move(items));
  }
  static json::Value Write(const Seq& in) {
    json::Value a = json::Value::array();
    for (const auto& e : in) a.push_back(Codec<E>::Write(e));
    return a;
  }
  static void Copy(const Seq& from, Seq& to, const CloneMap& map) {
    std::vector<E> items;
    for (const auto& e : from) {
      E copy{};
      Codec<E>::Copy(e, copy, map);
      items.push_back(std::move(copy));
    }
    Assign(to, std::move(items));
  }
  static void Assign(std::vector<E>& out, std::vector<E> items) { out = std::move(items); }
  static void Assign(List<E>& out, std::vector<E> items) { out = List<E>(std::move(items)); }
  static void Assign(Array<E>& out, std::vector<E> items) {
    Array<E> a(static_cast<int>(items.size()));
    for (int i = 0; i < a.Length(); ++i) a[i] = std::move(items[static_cast<std::size_t>(i)]);
    out = std::move(a);
  }
};

template <class E>
struct Codec<std::vector<E>> : SequenceCodec<std::vector<E>, E> {};
template <class E>
struct Codec<List<E>> : SequenceCodec<List<E>, E> {};
template <class E>
struct Codec<Array<E>> : SequenceCodec<Array<E>, E> {};

template <>
struct Codec<PersistentCall> {
  static void Read(PersistentCall& out, const json::Value& v, ReadContext& ctx);
  static json::Value Write(const PersistentCall& in);
  static void Copy(const PersistentCall& from, PersistentCall& to, const CloneMap& map);
};

template <class T, class V>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string n, V T::*member) : FieldInfo(std::move(n)), member_(member) {}
  void Read(void* instance, const json::Value& value, ReadContext& ctx) const override {
    V& field = Self(instance).*member_;
    if (!ctx.lenient) {
      Codec<V>::Read(field, value, ctx);
      return;
    }
    // JsonUtility: a mistyped value leaves the field as it was.
    V parsed = field;
    try {
      Codec<V>::Read(parsed, value, ctx);
      field = std::move(parsed);
    } catch (const FieldError&) {
    }
  }
  json::Value Write(const void* instance) const override {
    return Codec<V>::Write(Self(const_cast<void*>(instance)).*member_);
  }
  void Copy(const void* from, void* to, const CloneMap& map) const override {
    Codec<V>::Copy(Self(const_cast<void*>(from)).*member_, Self(to).*member_, map);
  }

 private:
  static T& Self(void* instance) {
    if constexpr (std::is_base_of_v<Object, T>) return *static_cast<T*>(static_cast<Object*>(instance));
    else return *static_cast<T*>(instance);
  }
  V T::*member_;
};

}  // namespace reflect

template <class T>
template <class C, class V>
TypeBuilder<T>& TypeBuilder<T>::Field(const std::string& name, V C::*member) {
  static_assert(std::is_base_of_v<C, T>);
  info_.fields.push_back(std::make_shared<reflect::MemberField<C, V>>(name, member));
  return *this;
}

}  // namespace engine
