/*
 * Builds the table of allowed record classes and answers questions about it. FieldType describes
 * one member's type; AddClass and AddDerivedClasses store classes in classes_, and bases_ keeps,
 * for each base name, the indices of its derived classes. Resolve turns a declared type name into
 * class indices through both tables. References between classes are checked by Validate alone, so
 * it belongs after the last class is added.
 */
#include "engine/serial/nrbf/schema.h"

#include "engine/clr/exceptions.h"

namespace engine::nrbf {

FieldType FieldType::Of(PrimitiveType type) {
  if (!IsSupportedPrimitive(type))
    throw ArgumentException("unsupported primitive type " + std::to_string(static_cast<int>(type)));
  // A scalar repeats its kind as element kind and leaves the field it doesn't use at None or
  // empty, so the defaulted operator== gives equal results for equal types.
  return FieldType(Kind::Primitive, Kind::Primitive, type, {});
}

FieldType FieldType::Text() { return FieldType(Kind::String, Kind::String, PrimitiveType::None, {}); }

FieldType FieldType::Class(std::string type_name) {
  if (type_name.empty()) throw ArgumentException("a class field needs a type name");
  return FieldType(Kind::Class, Kind::Class, PrimitiveType::None, std::move(type_name));
}

FieldType FieldType::ListOf(const FieldType& element) {
  if (element.IsCollection()) throw ArgumentException("a collection of collections is not supported");
  // Only the outer kind is new: the element's kind, primitive and type name are copied flat, which
  // is why there is no room for a nested collection.
  return FieldType(Kind::List, element.kind_, element.primitive_, element.type_name_);
}

FieldType FieldType::QueueOf(const FieldType& element) {
  if (element.IsCollection()) throw ArgumentException("a collection of collections is not supported");
  return FieldType(Kind::Queue, element.kind_, element.primitive_, element.type_name_);
}

std::string FieldType::Describe() const {
  // In a collection primitive_ and type_name_ belong to the element, so the same lambda names a
  // scalar and the part in brackets.
  auto scalar = [this](Kind kind) -> std::string {
    switch (kind) {
      case Kind::Primitive: return std::string(PrimitiveTypeName(primitive_));
      case Kind::String: return "System.String";
      default: return type_name_;
    }
  };
  switch (kind_) {
    case Kind::List: return "List`1[" + scalar(element_kind_) + "]";
    case Kind::Queue: return "Queue`1[" + scalar(element_kind_) + "]";
    default: return scalar(kind_);
  }
}

int ClassSchema::IndexOf(std::string_view member) const {
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].name == member) return static_cast<int>(i);
  return -1;
}

Schema::Schema(std::string library) : library_(std::move(library)) {}

Schema& Schema::AddClass(std::string name, std::vector<MemberSchema> members) {
  // A base's name is refused too: Resolve looks at classes first, so a class of that name would
  // hide the base's derived classes.
  if (FindClass(name) >= 0 || !Resolve(name).empty())
    throw ArgumentException("the schema already has a type named " + name);
  for (std::size_t i = 0; i < members.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (members[i].name == members[j].name)
        throw ArgumentException("class " + name + " lists member " + members[i].name + " twice");
  classes_.push_back(ClassSchema{std::move(name), std::move(members)});
  return *this;
}

Schema& Schema::AddDerivedClasses(std::string base, const std::vector<MemberSchema>& base_members,
                                  std::vector<ClassSchema> derived) {
  if (!Resolve(base).empty()) throw ArgumentException("the schema already has a type named " + base);
  Base entry{std::move(base), {}};
  for (ClassSchema& cls : derived) {
    std::vector<MemberSchema> members = std::move(cls.members);
    // Own members {x} with base members {a, b} give {x, a, b}. A name found in both lists makes
    // AddClass throw.
    members.insert(members.end(), base_members.begin(), base_members.end());
    AddClass(std::move(cls.name), std::move(members));
    // AddClass has just appended the class, so it is the last one. Classes are only ever appended,
    // so stored indices stay valid.
    entry.derived.push_back(ClassCount() - 1);
  }
  bases_.push_back(std::move(entry));
  return *this;
}

const ClassSchema& Schema::ClassAt(int index) const {
  if (index < 0 || index >= ClassCount()) throw ArgumentOutOfRangeException("index");
  return classes_[static_cast<std::size_t>(index)];
}

int Schema::FindClass(std::string_view name) const {
  for (std::size_t i = 0; i < classes_.size(); ++i)
    if (classes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<int> Schema::Resolve(std::string_view type_name) const {
  const int index = FindClass(type_name);
  if (index >= 0) return {index};
  for (const Base& base : bases_)
    if (base.name == type_name) return base.derived;
  return {};
}

void Schema::Validate() const {
  for (const ClassSchema& cls : classes_)
    for (const MemberSchema& member : cls.members) {
      // Checking here rather than in AddClass lets classes name each other in any order. A base
      // without derived classes resolves to nothing and counts as unknown.
      const bool names_class = member.type.kind() == FieldType::Kind::Class ||
                               (member.type.IsCollection() && member.type.element_kind() == FieldType::Kind::Class);
      if (names_class && Resolve(member.type.type_name()).empty())
        throw ArgumentException("member " + cls.name + "." + member.name + " names type " +
                                member.type.type_name() + ", which the schema does not hold");
    }
}

}  // namespace engine::nrbf
