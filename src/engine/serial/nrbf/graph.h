#pragma once
// The generic value model of the binary object-graph format: a graph of class records (library, class name,
// ordered named members), strings and arrays, addressed by Handle, with primitives held inline in Values.
// The reader produces one, the writer consumes one; typed records convert to and from it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf/records.h"

namespace engine::nrbf {

// A member's declared type, or the type of an array's elements: the binary type and its additional information.
struct TypeRef {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string class_name;                         // SystemClass and Class
  std::string library;                            // Class: the full library name

  static TypeRef Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static TypeRef String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static TypeRef Object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static TypeRef SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}}; }
  static TypeRef Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }
  static TypeRef ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
  static TypeRef StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
  static TypeRef PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }

  // The class library's name of the type: "System.Int32", "System.String", "ItemState", "System.Single[]".
  std::string Name() const;
  bool operator==(const TypeRef&) const = default;
};

struct MemberInfo {
  std::string name;
  TypeRef type;
  bool operator==(const MemberInfo&) const = default;
};

struct ClassInfo {
  std::string name;
  std::string library;  // empty for the class library's own classes (written as SystemClass records)
  std::vector<MemberInfo> members;

  bool IsSystem() const { return library.empty(); }
  // The member's position, or -1.
  int IndexOf(std::string_view member) const;
};

// An object of a Graph. Only valid for the graph that made it.
struct Handle {
  std::uint32_t index = 0;
  bool operator==(const Handle&) const = default;
};

// A member or element: null, an inline primitive, or a reference to an object of the graph.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Primitive, Object };

  constexpr Value() = default;
  static Value Primitive(PrimitiveType type, std::uint64_t bits) { return Value(Kind::Primitive, type, bits); }
  static Value Boolean(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1 : 0); }
  static Value Byte(std::uint8_t v) { return Primitive(PrimitiveType::Byte, v); }
  static Value Char(char32_t v) { return Primitive(PrimitiveType::Char, v); }
  static Value Double(double v);
  static Value Int16(std::int16_t v) { return Primitive(PrimitiveType::Int16, static_cast<std::uint16_t>(v)); }
  static Value Int32(std::int32_t v) { return Primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(v)); }
  static Value Int64(std::int64_t v) { return Primitive(PrimitiveType::Int64, static_cast<std::uint64_t>(v)); }
  static Value SByte(std::int8_t v) { return Primitive(PrimitiveType::SByte, static_cast<std::uint8_t>(v)); }
  static Value Single(float v);
  // TimeSpan ticks (100 ns).
  static Value TimeSpan(std::int64_t ticks) { return Primitive(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)); }
  // The raw DateTime member: ticks | kind << 62 (see MakeDateTimeRaw).
  static Value DateTime(std::int64_t raw) { return Primitive(PrimitiveType::DateTime, static_cast<std::uint64_t>(raw)); }
  static Value UInt16(std::uint16_t v) { return Primitive(PrimitiveType::UInt16, v); }
  static Value UInt32(std::uint32_t v) { return Primitive(PrimitiveType::UInt32, v); }
  static Value UInt64(std::uint64_t v) { return Primitive(PrimitiveType::UInt64, v); }
  static Value Of(Handle h) { return Value(Kind::Object, PrimitiveType::None, h.index); }

  Kind kind() const { return static_cast<Kind>(tag_ & 0xFF); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsPrimitive() const { return kind() == Kind::Primitive; }
  bool IsObject() const { return kind() == Kind::Object; }
  PrimitiveType primitive_type() const { return static_cast<PrimitiveType>(tag_ >> 8); }
  // The primitive's bits as they are stored (zero-extended little-endian wire value).
  std::uint64_t bits() const { return bits_; }

  // Checked reads: InvalidCastException naming both types on a mismatch, NullReferenceException on null.
  bool AsBoolean() const { return Expect(PrimitiveType::Boolean) != 0; }
  std::uint8_t AsByte() const { return static_cast<std::uint8_t>(Expect(PrimitiveType::Byte)); }
  char32_t AsChar() const { return static_cast<char32_t>(Expect(PrimitiveType::Char)); }
  double AsDouble() const;
  std::int16_t AsInt16() const { return static_cast<std::int16_t>(Expect(PrimitiveType::Int16)); }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(Expect(PrimitiveType::Int32)); }
  std::int64_t AsInt64() const { return static_cast<std::int64_t>(Expect(PrimitiveType::Int64)); }
  std::int8_t AsSByte() const { return static_cast<std::int8_t>(Expect(PrimitiveType::SByte)); }
  float AsSingle() const;
  std::int64_t AsTimeSpan() const { return static_cast<std::int64_t>(Expect(PrimitiveType::TimeSpan)); }
  std::int64_t AsDateTime() const { return static_cast<std::int64_t>(Expect(PrimitiveType::DateTime)); }
  std::uint16_t AsUInt16() const { return static_cast<std::uint16_t>(Expect(PrimitiveType::UInt16)); }
  std::uint32_t AsUInt32() const { return static_cast<std::uint32_t>(Expect(PrimitiveType::UInt32)); }
  std::uint64_t AsUInt64() const { return Expect(PrimitiveType::UInt64); }
  Handle AsObject() const {
    if (kind() != Kind::Object) ThrowNotObject();
    return Handle{static_cast<std::uint32_t>(bits_)};
  }

  // "null", "System.Int32", ... or "object" for a reference (the graph knows its class).
  std::string TypeName() const;

  bool operator==(const Value&) const = default;

 private:
  constexpr Value(Kind kind, PrimitiveType type, std::uint64_t bits)
      : tag_(static_cast<std::uint64_t>(kind) | static_cast<std::uint64_t>(type) << 8), bits_(bits) {}
  std::uint64_t Expect(PrimitiveType type) const {
    if (tag_ != (static_cast<std::uint64_t>(Kind::Primitive) | static_cast<std::uint64_t>(type) << 8))
      ThrowCast(PrimitiveTypeName(type));
    return bits_;
  }
  [[noreturn]] void ThrowCast(std::string_view target) const;
  [[noreturn]] void ThrowNotObject() const;

  // Kind in the low byte, primitive type in the next: one word, so values copy without partial stores.
  std::uint64_t tag_ = 0;
  std::uint64_t bits_ = 0;
};

enum class ObjectKind : std::uint8_t { Class, String, Array };

class Graph {
 public:
  // Registers a class; a class of the same library and name already present is reused (its index returned).
  int AddClass(ClassInfo info);
  // A class object with every member null.
  Handle AddClassObject(int class_index);
  Handle AddString(std::string_view text);
  // An array of `length` nulls (or zeros of the primitive type for primitive elements).
  Handle AddArray(TypeRef element, int length);

  void SetMember(Handle object, int index, Value value);
  void SetElement(Handle array, int index, Value value);
  void set_root(Handle root);
  Handle root() const;  // SerializationException when the graph has no root
  bool has_root() const { return root_ != kNone; }

  std::size_t TextBytes() const { return text_.size(); }

  int ObjectCount() const { return static_cast<int>(objects_.size()); }
  int ClassCount() const { return static_cast<int>(classes_.size()); }
  const ClassInfo& ClassAt(int class_index) const;

  ObjectKind KindOf(Handle h) const { return At(h).kind; }
  bool IsClass(Handle h) const { return KindOf(h) == ObjectKind::Class; }
  // InvalidCastException when the object is not of that kind.
  const ClassInfo& ClassOf(Handle h) const;
  int ClassIndexOf(Handle h) const;
  std::span<const Value> Members(Handle h) const {
    const Object& o = AtKind(h, ObjectKind::Class);
    return std::span<const Value>(slots_.data() + o.first, o.count);
  }
  Value Member(Handle h, int index) const;
  // By name: ArgumentException when the class has no such member.
  Value Member(Handle h, std::string_view name) const;
  // Valid until the next AddString.
  std::string_view StringOf(Handle h) const {
    const Object& o = AtKind(h, ObjectKind::String);
    return std::string_view(text_.data() + o.first, o.info);
  }
  const TypeRef& ElementTypeOf(Handle h) const;
  std::span<const Value> Elements(Handle h) const {
    const Object& o = AtKind(h, ObjectKind::Array);
    return std::span<const Value>(slots_.data() + o.first, o.count);
  }
  int LengthOf(Handle h) const { return static_cast<int>(Elements(h).size()); }

  // The class library's name of the object's type: its class name, "System.String" or "ItemState[]".
  std::string TypeNameOf(Handle h) const;
  // Same, for a value: "null", a primitive's name or its object's type.
  std::string TypeNameOf(Value v) const;

  void Reserve(std::size_t objects, std::size_t slots, std::size_t text);
  // Empties the graph and keeps its memory, so a graph built again and again allocates once.
  void Clear();

 private:
  friend class Reader;
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct Object {
    ObjectKind kind;
    std::uint32_t info;   // class index, element-type index, or a string's length
    std::uint32_t first;  // first slot, or a string's offset in text_
    std::uint32_t count;  // number of slots (0 for strings)
  };
  const Object& At(Handle h) const {
    if (h.index >= objects_.size()) ThrowNoObject();
    return objects_[h.index];
  }
  const Object& AtKind(Handle h, ObjectKind kind) const {
    const Object& o = At(h);
    if (o.kind != kind) ThrowKind(h, kind);
    return o;
  }
  [[noreturn]] static void ThrowNoObject();
  [[noreturn]] void ThrowKind(Handle h, ObjectKind kind) const;
  Value& Slot(Handle h, ObjectKind kind, int index);
  Handle NewObject(ObjectKind kind, std::uint32_t info, std::uint32_t count, Value fill);

  std::vector<ClassInfo> classes_;
  std::vector<TypeRef> element_types_;
  std::string text_;  // the strings' bytes (in a graph the reader made: a copy of the data they lie in)
  std::vector<Object> objects_;
  std::vector<Value> slots_;
  std::uint32_t root_ = kNone;
};

}  // namespace engine::nrbf
