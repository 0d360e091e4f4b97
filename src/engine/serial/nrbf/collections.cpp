/*
 * Writes List`1 and Queue`1 instances into an object graph and reads their items back out. The
 * naming functions turn an element type into the generic class name and the member types, and
 * CollectionClass joins these into the layout that AddList and AddQueue fill by member index.
 * Reading looks members up by name instead: ListItems and QueueItems check the counters against
 * the backing array before they use a slot. ParseCollectionName works on the name alone and needs
 * no graph.
 */
#include "engine/serial/nrbf/collections.h"

#include <algorithm>

#include "engine/clr/exceptions.h"

namespace engine::nrbf {

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kQueuePrefix = "System.Collections.Generic.Queue`1[[";

std::string_view Prefix(CollectionKind kind) { return kind == CollectionKind::List ? kListPrefix : kQueuePrefix; }

// Graph::Member by name would raise ArgumentException; looking up the index here makes a missing
// member a SerializationException, like the other contradictions found while reading a collection.
int MemberOrThrow(const ClassInfo& info, std::string_view name) {
  const int index = info.IndexOf(name);
  if (index < 0) throw SerializationException(info.name + " has no member " + std::string(name));
  return index;
}

// The backing array of a collection, or an exception naming the collection.
Handle BackingArray(const Graph& graph, Handle collection, std::string_view member) {
  const ClassInfo& info = graph.ClassOf(collection);
  const Value array = graph.Member(collection, MemberOrThrow(info, member));
  // IsObject is tested first so that AsObject is reached only with a reference; a null or
  // primitive member goes to the throw, where TypeNameOf can still name it.
  if (!array.IsObject() || graph.KindOf(array.AsObject()) != ObjectKind::Array)
    throw SerializationException(info.name + "." + std::string(member) + " holds " + graph.TypeNameOf(array) +
                                 ", not an array");
  return array.AsObject();
}

std::int32_t IntMember(const Graph& graph, Handle collection, std::string_view member) {
  return graph.Member(collection, MemberOrThrow(graph.ClassOf(collection), member)).AsInt32();
}

}  // namespace

// A Class element brings its own library, while system classes, primitives, strings and objects
// are qualified with the core library. Array types fall through to the exception.
std::string GenericArgumentName(const TypeRef& element) {
  switch (element.type) {
    case BinaryType::Class: return element.class_name + ", " + element.library;
    case BinaryType::SystemClass: return element.class_name + ", " + std::string(kCoreLibrary);
    case BinaryType::Primitive:
    case BinaryType::String:
    case BinaryType::Object: return element.Name() + ", " + std::string(kCoreLibrary);
    default: break;
  }
  throw ArgumentException("a collection element must be a class, a primitive, a string or an object, not " +
                          element.Name());
}

std::string CollectionClassName(CollectionKind kind, const TypeRef& element) {
  return std::string(Prefix(kind)) + GenericArgumentName(element) + "]]";
}

// An array of a class keeps the library of that class and gains "[]" in its name; primitives,
// strings and objects have array types of their own that need no class name.
TypeRef BackingArrayMemberType(const TypeRef& element) {
  switch (element.type) {
    case BinaryType::Class: return TypeRef::Class(element.class_name + "[]", element.library);
    case BinaryType::SystemClass: return TypeRef::SystemClass(element.class_name + "[]");
    case BinaryType::Primitive: return TypeRef::PrimitiveArray(element.primitive);
    case BinaryType::String: return TypeRef::StringArray();
    case BinaryType::Object: return TypeRef::ObjectArray();
    default: break;
  }
  throw ArgumentException("no collection holds elements of type " + element.Name());
}

TypeRef CollectionMemberType(CollectionKind kind, const TypeRef& element) {
  if (kind == CollectionKind::List) return TypeRef::SystemClass(CollectionClassName(kind, element));
  return TypeRef::Class(CollectionClassName(kind, element), std::string(kSystemLibrary));
}

// The member order fixes the indexes that AddList and AddQueue pass to SetMember: _size is 1 in a
// List but 3 in a Queue. A change of order here needs the same change there.
ClassInfo CollectionClass(CollectionKind kind, const TypeRef& element) {
  const TypeRef int32 = TypeRef::Primitive(PrimitiveType::Int32);
  if (kind == CollectionKind::List)
    return ClassInfo{CollectionClassName(kind, element), "",
                     {{"_items", BackingArrayMemberType(element)}, {"_size", int32}, {"_version", int32}}};
  return ClassInfo{CollectionClassName(kind, element),
                   std::string(kSystemLibrary),
                   {{"_array", BackingArrayMemberType(element)},
                    {"_head", int32},
                    {"_tail", int32},
                    {"_size", int32},
                    {"_version", int32}}};
}

std::optional<CollectionName> ParseCollectionName(std::string_view name) {
  CollectionKind kind;
  if (name.starts_with(kListPrefix)) {
    kind = CollectionKind::List;
  } else if (name.starts_with(kQueuePrefix)) {
    kind = CollectionKind::Queue;
  } else {
    return std::nullopt;
  }
  if (!name.ends_with("]]")) return std::nullopt;
  // The prefix ends in "[[", so a name that also ends in "]]" is at least two characters longer
  // than the prefix and this length cannot wrap below zero.
  std::string_view argument = name.substr(Prefix(kind).size(), name.size() - Prefix(kind).size() - 2);
  // The type ends at the first comma outside brackets; nested generic arguments carry their own commas.
  int depth = 0;
  std::size_t cut = std::string_view::npos;
  // "System.Single, mscorlib" is cut at index 13. In "Foo`1[[A, B]], Lib" the first comma sits at
  // depth 2 and is passed over, so the cut falls after the closing brackets.
  for (std::size_t i = 0; i < argument.size() && cut == std::string_view::npos; ++i) {
    const char c = argument[i];
    if (c == '[') ++depth;
    if (c == ']' && --depth < 0) return std::nullopt;
    if (c == ',' && depth == 0) cut = i;
  }
  // A cut is made at depth 0, so this rejects arguments without an outer comma whose brackets stay
  // open, such as "A[".
  if (depth != 0) return std::nullopt;
  CollectionName parsed{kind, argument, {}};
  if (cut != std::string_view::npos) {
    parsed.element_type = argument.substr(0, cut);
    std::string_view library = argument.substr(cut + 1);
    while (!library.empty() && library.front() == ' ') library.remove_prefix(1);
    parsed.element_library = library;
  }
  if (parsed.element_type.empty()) return std::nullopt;
  return parsed;
}

std::string_view SimpleLibraryName(std::string_view library) {
  // Without a comma find returns npos, which min turns into the full length, so a bare name comes
  // back unchanged.
  return library.substr(0, std::min(library.find(','), library.size()));
}

Handle AddList(Graph& graph, const TypeRef& element, std::span<const Value> items) {
  const int count = static_cast<int>(items.size());
  // Five items take the capacity through 0, 4 and 8; the three spare slots keep the fill value
  // from AddArray, and _size and _version both become 5. No items give an array of length 0.
  int capacity = 0;
  while (capacity < count) capacity = capacity == 0 ? 4 : capacity * 2;
  const Handle array = graph.AddArray(element, capacity);
  for (int i = 0; i < count; ++i) graph.SetElement(array, i, items[static_cast<std::size_t>(i)]);
  const Handle list = graph.AddClassObject(graph.AddClass(CollectionClass(CollectionKind::List, element)));
  graph.SetMember(list, 0, Value::Of(array));
  graph.SetMember(list, 1, Value::Int32(count));
  graph.SetMember(list, 2, Value::Int32(count));
  return list;
}

Handle AddQueue(Graph& graph, const TypeRef& element, std::span<const Value> items) {
  const int count = static_cast<int>(items.size());
  int capacity = 0;
  int growths = 0;
  // Replays the adds one by one, growing when the array is full before an item goes in. Five items
  // grow it to 4 at size 0 and to 8 at size 4, so growths is 2 and _version ends as 7. The + 4
  // term matters for the first growth; from 4 on, doubling is at least as large.
  for (int size = 0; size < count; ++size)
    if (size == capacity) {
      capacity = std::max(capacity * 2, capacity + 4);
      ++growths;
    }
  const Handle array = graph.AddArray(element, capacity);
  for (int i = 0; i < count; ++i) graph.SetElement(array, i, items[static_cast<std::size_t>(i)]);
  const Handle queue = graph.AddClassObject(graph.AddClass(CollectionClass(CollectionKind::Queue, element)));
  graph.SetMember(queue, 0, Value::Of(array));
  graph.SetMember(queue, 1, Value::Int32(0));
  // The tail is the next slot to fill and wraps to 0 when the array is full: 5 items in 8 slots
  // give 5, 4 items in 4 slots give 0. An empty queue has capacity 0 and must skip the modulo.
  graph.SetMember(queue, 2, Value::Int32(capacity == 0 ? 0 : count % capacity));
  graph.SetMember(queue, 3, Value::Int32(count));
  graph.SetMember(queue, 4, Value::Int32(count + growths));
  return queue;
}

// Slots beyond _size are spare capacity and are left out. The result is a view of the graph's own
// values, not a copy, so it must not outlive them.
std::span<const Value> ListItems(const Graph& graph, Handle list) {
  const Handle array = BackingArray(graph, list, "_items");
  const std::int32_t size = IntMember(graph, list, "_size");
  std::span<const Value> items = graph.Elements(array);
  if (size < 0 || static_cast<std::size_t>(size) > items.size())
    throw SerializationException("List _size " + std::to_string(size) + " lies outside its array of " +
                                 std::to_string(items.size()));
  return items.first(static_cast<std::size_t>(size));
}

// Returns copies, unlike ListItems, because the items of a wrapped queue are not contiguous. _tail
// and _version are not consulted.
std::vector<Value> QueueItems(const Graph& graph, Handle queue) {
  const Handle array = BackingArray(graph, queue, "_array");
  const std::int32_t head = IntMember(graph, queue, "_head");
  const std::int32_t size = IntMember(graph, queue, "_size");
  std::span<const Value> slots = graph.Elements(array);
  const auto length = static_cast<std::int64_t>(slots.size());
  // An array of length 0 is accepted only with _head and _size both 0; the loop below then does
  // not run, which keeps it from taking a modulo by zero.
  if (size < 0 || size > length || head < 0 || (length > 0 ? head >= length : head != 0))
    throw SerializationException("Queue _head " + std::to_string(head) + " and _size " + std::to_string(size) +
                                 " lie outside its array of " + std::to_string(length));
  std::vector<Value> items;
  items.reserve(static_cast<std::size_t>(size));
  // With 8 slots, _head 6 and _size 4 this visits slots 6, 7, 0 and 1. The 64-bit index keeps head
  // + i from overflowing.
  for (std::int64_t i = 0; i < size; ++i) items.push_back(slots[static_cast<std::size_t>((head + i) % length)]);
  return items;
}

}  // namespace engine::nrbf
