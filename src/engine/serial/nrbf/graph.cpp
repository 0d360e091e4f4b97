/*
 * Stores an object graph in flat tables, with handles that are indexes into the object table. Each
 * object record holds a kind, an info number and a range: class objects and arrays own a run of
 * slots_, strings a run of text_. Classes must be registered before objects of them are added, and
 * values are set afterwards through Slot, which checks the index. The Value functions convert
 * between typed values and raw bits and raise the cast errors.
 */
#include "engine/serial/nrbf/graph.h"

#include <algorithm>
#include <bit>

#include "engine/clr/exceptions.h"

namespace engine::nrbf {

std::string TypeRef::Name() const {
  switch (type) {
    case BinaryType::Primitive: return std::string(PrimitiveTypeName(primitive));
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return class_name;
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::PrimitiveArray: return std::string(PrimitiveTypeName(primitive)) + "[]";
  }
  return "?";
}

// A linear search; if a name occurs twice the first member wins, and -1 means there is none.
int ClassInfo::IndexOf(std::string_view member) const {
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].name == member) return static_cast<int>(i);
  return -1;
}

Value Value::Double(double v) { return Primitive(PrimitiveType::Double, std::bit_cast<std::uint64_t>(v)); }
// The 32 bits are widened with zeros for storage, so 1.0f is kept as 0x3F800000 and AsSingle can
// narrow it back without loss.
Value Value::Single(float v) { return Primitive(PrimitiveType::Single, std::bit_cast<std::uint32_t>(v)); }
double Value::AsDouble() const { return std::bit_cast<double>(Expect(PrimitiveType::Double)); }
float Value::AsSingle() const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(Expect(PrimitiveType::Single)));
}

void Value::ThrowNotObject() const {
  if (IsNull()) throw NullReferenceException("Object reference not set to an instance of an object");
  ThrowCast("System.Object reference");
}

// A Value does not know its graph, so a reference is just "object" here; Graph::TypeNameOf gives
// the real type name.
std::string Value::TypeName() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Primitive: return std::string(PrimitiveTypeName(primitive_type()));
    case Kind::Object: break;
  }
  return "object";
}

// Null is reported as a null reference rather than a failed cast, whatever the target type.
void Value::ThrowCast(std::string_view target) const {
  if (IsNull()) throw NullReferenceException("Object reference not set to an instance of an object");
  throw InvalidCastException("Unable to cast object of type '" + TypeName() + "' to type '" + std::string(target) + "'.");
}

// Name and library together identify a class. Adding the same pair again returns the first index
// and drops the new member list without comparing it, so the first layout stays in force.
int Graph::AddClass(ClassInfo info) {
  for (std::size_t i = 0; i < classes_.size(); ++i)
    if (classes_[i].name == info.name && classes_[i].library == info.library) return static_cast<int>(i);
  classes_.push_back(std::move(info));
  return static_cast<int>(classes_.size() - 1);
}

const ClassInfo& Graph::ClassAt(int class_index) const {
  if (class_index < 0 || class_index >= ClassCount()) throw ArgumentOutOfRangeException("class_index");
  return classes_[static_cast<std::size_t>(class_index)];
}

// The start of the range is read before the slots are appended: after objects with 3 and 4 slots,
// the next one starts at 7. The values of one object are therefore contiguous, and its slot count
// stays fixed.
Handle Graph::NewObject(ObjectKind kind, std::uint32_t info, std::uint32_t count, Value fill) {
  Handle h{static_cast<std::uint32_t>(objects_.size())};
  objects_.push_back(Object{kind, info, static_cast<std::uint32_t>(slots_.size()), count});
  slots_.insert(slots_.end(), count, fill);
  return h;
}

Handle Graph::AddClassObject(int class_index) {
  const ClassInfo& info = ClassAt(class_index);
  return NewObject(ObjectKind::Class, static_cast<std::uint32_t>(class_index),
                   static_cast<std::uint32_t>(info.members.size()), Value());
}

Handle Graph::AddString(std::string_view text) {
  Handle h{static_cast<std::uint32_t>(objects_.size())};
  // For a string, info holds the byte length and first the offset into text_, not a class index
  // and a slot; count is 0 because it owns no slots.
  objects_.push_back(Object{ObjectKind::String, static_cast<std::uint32_t>(text.size()),
                            static_cast<std::uint32_t>(text_.size()), 0});
  text_.append(text);
  return h;
}

Handle Graph::AddArray(TypeRef element, int length) {
  if (length < 0) throw ArgumentOutOfRangeException("length");
  // Primitive elements start as zero of their type and others as null. This has to be worked out
  // before element is moved from on the next line.
  const Value fill = element.type == BinaryType::Primitive ? Value::Primitive(element.primitive, 0) : Value();
  element_types_.push_back(std::move(element));
  return NewObject(ObjectKind::Array, static_cast<std::uint32_t>(element_types_.size() - 1),
                   static_cast<std::uint32_t>(length), fill);
}

void Graph::ThrowNoObject() { throw ArgumentOutOfRangeException("handle does not name an object of this graph"); }

void Graph::ThrowKind(Handle h, ObjectKind kind) const {
  // Indexed by ObjectKind, so the order must stay class, string, array.
  static constexpr const char* kNames[] = {"a class object", "a string", "an array"};
  throw InvalidCastException("Unable to cast object of type '" + TypeNameOf(h) + "' to " +
                             kNames[static_cast<int>(kind)] + ".");
}

// The reference points into slots_, which may reallocate when an object is added, so callers
// assign through it at once and do not keep it.
Value& Graph::Slot(Handle h, ObjectKind kind, int index) {
  const Object& o = AtKind(h, kind);
  if (index < 0 || static_cast<std::uint32_t>(index) >= o.count)
    throw ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
  return slots_[o.first + static_cast<std::uint32_t>(index)];
}

void Graph::SetMember(Handle object, int index, Value value) { Slot(object, ObjectKind::Class, index) = value; }
void Graph::SetElement(Handle array, int index, Value value) { Slot(array, ObjectKind::Array, index) = value; }

void Graph::set_root(Handle root) {
  // The result is dropped; the call resolves the handle before it is stored as the root.
  At(root);
  root_ = root.index;
}

Handle Graph::root() const {
  if (root_ == kNone) throw SerializationException("the object graph has no root object");
  return Handle{root_};
}

const ClassInfo& Graph::ClassOf(Handle h) const { return classes_[AtKind(h, ObjectKind::Class).info]; }
int Graph::ClassIndexOf(Handle h) const { return static_cast<int>(AtKind(h, ObjectKind::Class).info); }

Value Graph::Member(Handle h, int index) const {
  std::span<const Value> members = Members(h);
  if (index < 0 || static_cast<std::size_t>(index) >= members.size())
    throw ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
  return members[static_cast<std::size_t>(index)];
}

// Searches by name on each call; code that reads the same member of many objects can look the
// index up once and use the other overload.
Value Graph::Member(Handle h, std::string_view name) const {
  const ClassInfo& info = ClassOf(h);
  const int index = info.IndexOf(name);
  if (index < 0) throw ArgumentException("class " + info.name + " has no member '" + std::string(name) + "'");
  return Member(h, index);
}

const TypeRef& Graph::ElementTypeOf(Handle h) const { return element_types_[AtKind(h, ObjectKind::Array).info]; }

// An array adds "[]" to the name of its element type, so an array whose elements are string arrays
// reads "System.String[][]".
std::string Graph::TypeNameOf(Handle h) const {
  const Object& o = At(h);
  switch (o.kind) {
    case ObjectKind::Class: return classes_[o.info].name;
    case ObjectKind::String: return "System.String";
    case ObjectKind::Array: return element_types_[o.info].Name() + "[]";
  }
  return "?";
}

std::string Graph::TypeNameOf(Value v) const { return v.IsObject() ? TypeNameOf(v.AsObject()) : v.TypeName(); }

// Numbering starts again at 0, so handles and class indexes from before must be discarded: an old
// one could name a new, unrelated object.
void Graph::Clear() {
  classes_.clear();
  element_types_.clear();
  text_.clear();
  objects_.clear();
  slots_.clear();
  root_ = kNone;
}

// The arguments are totals for the whole graph, not additions: slots counts class members and
// array elements together, and text is in bytes. No objects are created.
void Graph::Reserve(std::size_t objects, std::size_t slots, std::size_t text) {
  objects_.reserve(objects);
  slots_.reserve(slots);
  text_.reserve(text);
}

}  // namespace engine::nrbf
