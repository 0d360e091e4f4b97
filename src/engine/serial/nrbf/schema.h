#pragma once
// The allow-list a Reader checks untrusted files against: the record classes it may meet, each with the
// member names and types it must have. Members are matched by name, so their order in a file is free.
// List`1 and Queue`1 of allowed element types are allowed without being listed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf/records.h"

namespace engine::nrbf {

class FieldType {
 public:
  enum class Kind : std::uint8_t { Primitive, String, Class, List, Queue };

  static FieldType Of(PrimitiveType type);
  static FieldType Text();
  // A record class of the schema, or a base name standing for the classes derived from it.
  static FieldType Class(std::string type_name);
  // A collection of primitives, texts or classes (ArgumentException for a collection of collections).
  static FieldType ListOf(const FieldType& element);
  static FieldType QueueOf(const FieldType& element);

  Kind kind() const { return kind_; }
  // For List and Queue: the kind of the elements (Primitive, String or Class).
  Kind element_kind() const { return element_kind_; }
  PrimitiveType primitive() const { return primitive_; }
  const std::string& type_name() const { return type_name_; }
  bool IsCollection() const { return kind_ == Kind::List || kind_ == Kind::Queue; }
  // The type as error messages name it: "System.Int32", "ItemState", "List`1[ItemState]".
  std::string Describe() const;

  bool operator==(const FieldType&) const = default;

 private:
  FieldType(Kind kind, Kind element_kind, PrimitiveType primitive, std::string type_name)
      : kind_(kind), element_kind_(element_kind), primitive_(primitive), type_name_(std::move(type_name)) {}

  Kind kind_;
  Kind element_kind_;
  PrimitiveType primitive_;
  std::string type_name_;
};

struct MemberSchema {
  std::string name;
  FieldType type;
};

struct ClassSchema {
  std::string name;
  std::vector<MemberSchema> members;  // in the order our writer emits them

  int IndexOf(std::string_view member) const;
};

class Schema {
 public:
  // `library` is the full name of the library the record classes are written in; files are matched on its
  // simple name (before the first comma).
  explicit Schema(std::string library);

  const std::string& library() const { return library_; }

  // ArgumentException on a duplicate class or member name.
  Schema& AddClass(std::string name, std::vector<MemberSchema> members);
  // Polymorphic records: each derived class holds its own members followed by the base members, as the
  // formatter writes them; `base` becomes a type name standing for all of them.
  Schema& AddDerivedClasses(std::string base, const std::vector<MemberSchema>& base_members,
                            std::vector<ClassSchema> derived);

  int ClassCount() const { return static_cast<int>(classes_.size()); }
  const ClassSchema& ClassAt(int index) const;
  // -1 when the schema has no such class.
  int FindClass(std::string_view name) const;
  // The classes a member declared with this type name may hold: the class itself or a base's derived
  // classes; empty when the name is unknown.
  std::vector<int> Resolve(std::string_view type_name) const;
  // ArgumentException naming the first member whose class type is not in the schema.
  void Validate() const;

 private:
  struct Base {
    std::string name;
    std::vector<int> derived;
  };

  std::string library_;
  std::vector<ClassSchema> classes_;
  std::vector<Base> bases_;
};

}  // namespace engine::nrbf
