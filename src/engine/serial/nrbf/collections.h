#pragma once
// The class library's List`1 and Queue`1 as the formatter lays them out: List`1 is a system class with
// _items, _size and _version; Queue`1 lives in the System library with _array, _head, _tail, _size, _version.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf/graph.h"

namespace engine::nrbf {

inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kSystemLibrary =
    "System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

enum class CollectionKind : std::uint8_t { List, Queue };

// The assembly-qualified name of an element type inside a generic argument:
// "NamedCount, Brindlefox, Version=...", "System.Single, mscorlib, Version=...".
// Elements are a Class, a Primitive, String or Object.
std::string GenericArgumentName(const TypeRef& element);
// "System.Collections.Generic.List`1[[<argument>]]", and the Queue`1 form.
std::string CollectionClassName(CollectionKind kind, const TypeRef& element);
// The declared type of a collection's backing array member (_items, _array): "NamedCount[]" as a Class,
// a PrimitiveArray, a StringArray or an ObjectArray.
TypeRef BackingArrayMemberType(const TypeRef& element);
// The declared type of a member holding the collection.
TypeRef CollectionMemberType(CollectionKind kind, const TypeRef& element);
// The class of the collection, with its members in the formatter's order.
ClassInfo CollectionClass(CollectionKind kind, const TypeRef& element);

// A collection class name taken apart. The views point into the name.
struct CollectionName {
  CollectionKind kind;
  std::string_view element_type;     // "NamedCount", "System.Single"
  std::string_view element_library;  // "Brindlefox, Version=...", may be empty
};
std::optional<CollectionName> ParseCollectionName(std::string_view class_name);
// The simple name of a library: "Brindlefox" of "Brindlefox, Version=0.0.0.0, ...".
std::string_view SimpleLibraryName(std::string_view library);

// Adds a collection holding `items`, shaped as the class library leaves one filled by Add or Enqueue from
// empty: a List's capacity is 0 or doubles from 4 with _version the number of adds; a Queue grows to
// max(2n, n + 4) and counts each growth in _version too.
Handle AddList(Graph& graph, const TypeRef& element, std::span<const Value> items);
Handle AddQueue(Graph& graph, const TypeRef& element, std::span<const Value> items);

// The live items of a List`1 (the first _size of _items) and of a Queue`1 (from _head, wrapping).
// SerializationException when the fields contradict each other.
std::span<const Value> ListItems(const Graph& graph, Handle list);
std::vector<Value> QueueItems(const Graph& graph, Handle queue);

}  // namespace engine::nrbf
