/*
 * Turns a byte stream of the binary object-graph format into a Graph, accepting only the classes a
 * Schema allows and the collections built from its types. The Reader compiles its schema once into
 * constraints; a Session then holds the state of a single read. Records are parsed with an
 * explicit stack of frames instead of recursion, and a member is checked as soon as its value is
 * known. Ids that point forward wait until the last record, after which references, collection
 * bounds, array elements and finally cycles and depth are checked, in that order. Growth driven by
 * the input is charged against one memory budget.
 */
#include "engine/serial/nrbf/reader.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/clr/exceptions.h"
#include "engine/serial/nrbf/bytes.h"
#include "engine/serial/nrbf/collections.h"

namespace engine::nrbf {

namespace {

// Array appears as the shape of a collection's backing-array member, not of a schema member: the
// constructor builds the other five shapes, and ResolveCollection builds this one.
enum class Shape : std::uint8_t { Primitive, String, Class, List, Queue, Array };

// What a slot may hold once compiled: a primitive, a text, an object of a set of classes, a collection of
// an element type, or (inside collections) an array of an element type.
struct Constraint {
  Shape shape = Shape::Primitive;
  Shape element = Shape::Primitive;  // List, Queue, Array: Primitive, String or Class
  PrimitiveType primitive = PrimitiveType::None;
  int set = -1;  // the class set of a Class shape or of Class elements

  bool operator==(const Constraint&) const = default;
};

// A class the file may hold: a schema class, or a collection of an allowed element type.
struct RuntimeClass {
  std::string name;
  std::vector<std::string> member_names;
  std::vector<Constraint> members;
  std::vector<TypeRef> default_types;  // declared types when a record carries none
  std::vector<std::string> described;  // the expected types as error messages name them
  bool collection = false;
  Constraint self;  // collections: the List/Queue constraint they satisfy
};

// Marks an id with no object in the id table and in Lookup's result.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

// The part of a Reader that depends only on the schema and options. Sessions read it through a
// const reference and put the collections they meet in their own copy of the class list.
struct Reader::Compiled {
  std::string library_simple;
  // When no schema class can reach itself, a graph that passed the type checks has no cycle and no chain
  // longer than the deepest type, so only arrays no member claimed need the graph walk.
  bool types_bounded = false;
  std::size_t max_members = 5;  // the most members an allowed class has (a Queue`1 has 5)
  // Sessions append collection classes after these, so an index below classes.size() means a
  // schema class and one at or above it a collection. Fits and ResolveCollection depend on that
  // split.
  std::vector<RuntimeClass> classes;                 // the schema's classes, same indexes
  std::vector<std::vector<char>> sets;               // set -> membership flag per schema class
  std::vector<std::string> set_names;                // set -> the type name it was resolved from

  // Returns the index of the set of classes that may stand where type_name is declared, resolving
  // each name once. Equal names give equal indexes, which lets constraints compare sets by number.
  int SetFor(const Schema& schema, const std::string& type_name) {
    for (std::size_t i = 0; i < set_names.size(); ++i)
      if (set_names[i] == type_name) return static_cast<int>(i);
    // With three classes where the name resolves to classes 0 and 2, the flags become 1, 0, 1, so
    // a later membership test is one lookup.
    std::vector<char> members(static_cast<std::size_t>(schema.ClassCount()), 0);
    for (int c : schema.Resolve(type_name)) members[static_cast<std::size_t>(c)] = 1;
    sets.push_back(std::move(members));
    set_names.push_back(type_name);
    return static_cast<int>(sets.size() - 1);
  }
  // Longest chain of objects below each class, found by relaxation: a class that can reach itself never
  // settles within as many rounds as there are classes.
  bool TypesBounded(int max_depth) const {
    const Compiled& c = *this;
    const std::size_t n = c.classes.size();
    // A class with nothing but primitives is a chain of one object, itself.
    std::vector<int> depth(n, 1);
    // The depth of the deepest class in a set, or 0 for an empty set, which then adds nothing to
    // its holder.
    auto deepest_of = [&](int set) {
      int d = 0;
      for (std::size_t k = 0; k < n; ++k)
        if (c.sets[static_cast<std::size_t>(set)][k] != 0) d = std::max(d, depth[k]);
      return d;
    };
    // Without a cycle, each round settles at least one more level, so n rounds are enough and the
    // extra one sees no change. With a cycle, some depth grows in every round and the loop runs
    // out.
    for (std::size_t round = 0; round <= n; ++round) {
      bool changed = false;
      for (std::size_t i = 0; i < n; ++i) {
        int d = 1;
        for (const Constraint& m : c.classes[i].members) {
          // Primitive and string elements count as one level, so a class with a List of Int32 gets
          // 3 + 1 = 4: holder, list, backing array, element. If the elements are a class of depth
          // 4, the holder gets 7.
          const int element = m.element == Shape::Class ? deepest_of(m.set) : 1;
          switch (m.shape) {
            case Shape::String: d = std::max(d, 2); break;
            case Shape::Class: d = std::max(d, 1 + deepest_of(m.set)); break;
            case Shape::List:
            case Shape::Queue: d = std::max(d, 3 + element); break;
            default: break;
          }
        }
        if (d != depth[i]) {
          depth[i] = d;
          changed = true;
        }
      }
      if (!changed) {
        const int deepest = n == 0 ? 1 : *std::max_element(depth.begin(), depth.end());
        // With a deepest class of 4, the types count as bounded from a max_depth of 7 upwards.
        // Below that, the full graph walk decides on the objects actually present.
        return deepest + 3 <= max_depth;  // a collection may hold the deepest class
      }
    }
    return false;
  }

  // Looks a name up without adding it, since a Session may not change the compiled schema. A name
  // that no schema member uses gives -1, and ResolveCollection then refuses the collection.
  int FindSet(std::string_view type_name) const {
    for (std::size_t i = 0; i < set_names.size(); ++i)
      if (set_names[i] == type_name) return static_cast<int>(i);
    return -1;
  }
};

namespace {

// Meant for an element's kind: a List or Queue kind would fall through to Class.
Shape ScalarShape(FieldType::Kind kind) {
  switch (kind) {
    case FieldType::Kind::Primitive: return Shape::Primitive;
    case FieldType::Kind::String: return Shape::String;
    default: return Shape::Class;
  }
}

// type_name and library matter only for class elements; for primitives and strings they are
// ignored.
TypeRef ElementTypeRef(const Constraint& c, const std::string& type_name, const std::string& library) {
  switch (c.element) {
    case Shape::Primitive: return TypeRef::Primitive(c.primitive);
    case Shape::String: return TypeRef::String();
    default: return TypeRef::Class(type_name, library);
  }
}

}  // namespace

// Compiles the schema once so that each Read can work with indexes and flags instead of names.
// Every schema member becomes a constraint for checking, a declared type for records that carry
// none, and a description for error messages.
Reader::Reader(Schema schema, ReadOptions options) : schema_(std::move(schema)), options_(options) {
  // Comes before the loop below, which resolves the type names the schema's members mention.
  schema_.Validate();
  // Push refuses a record once max_depth frames are open, so a limit of 0 would reject even a root
  // object that has members.
  if (options_.max_depth < 1) throw ArgumentOutOfRangeException("max_depth");
  auto compiled = std::make_unique<Compiled>();
  compiled->library_simple = std::string(SimpleLibraryName(schema_.library()));
  // Classes are appended in schema order, which keeps their indexes equal to the schema's; the
  // flags in sets are indexed by the same numbers.
  for (int i = 0; i < schema_.ClassCount(); ++i) {
    const ClassSchema& cls = schema_.ClassAt(i);
    RuntimeClass rc;
    rc.name = cls.name;
    for (const MemberSchema& m : cls.members) {
      Constraint c;
      const FieldType& t = m.type;
      TypeRef declared;
      switch (t.kind()) {
        case FieldType::Kind::Primitive:
          c.shape = Shape::Primitive;
          c.primitive = t.primitive();
          declared = TypeRef::Primitive(t.primitive());
          break;
        case FieldType::Kind::String:
          c.shape = Shape::String;
          declared = TypeRef::String();
          break;
        case FieldType::Kind::Class:
          c.shape = Shape::Class;
          c.set = compiled->SetFor(schema_, t.type_name());
          declared = TypeRef::Class(t.type_name(), schema_.library());
          break;
        case FieldType::Kind::List:
        case FieldType::Kind::Queue: {
          c.shape = t.kind() == FieldType::Kind::List ? Shape::List : Shape::Queue;
          c.element = ScalarShape(t.element_kind());
          c.primitive = t.primitive();
          // Only class elements get a set. Otherwise it stays -1, as it does in the constraint
          // that ResolveCollection builds for comparison.
          if (c.element == Shape::Class) c.set = compiled->SetFor(schema_, t.type_name());
          const CollectionKind kind = c.shape == Shape::List ? CollectionKind::List : CollectionKind::Queue;
          declared = CollectionMemberType(kind, ElementTypeRef(c, t.type_name(), schema_.library()));
          break;
        }
      }
      rc.member_names.push_back(m.name);
      rc.members.push_back(c);
      rc.default_types.push_back(std::move(declared));
      rc.described.push_back(t.Describe());
    }
    // ParseClassRecord uses this maximum to refuse an oversized member count before it reserves
    // anything for the members.
    compiled->max_members = std::max(compiled->max_members, rc.members.size());
    compiled->classes.push_back(std::move(rc));
  }
  // Has to follow the loop, because the relaxation needs the members of every class and all the
  // sets.
  compiled->types_bounded = compiled->TypesBounded(options_.max_depth);
  compiled_ = std::move(compiled);
}

// Defined here rather than in the header because destroying or moving the owned Compiled needs its
// full definition, which only this source file has.
Reader::~Reader() = default;
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

// The state of one Read.
class Reader::Session {
 public:
  // Sets the budget and copies the input into the graph's text. The session keeps views of `bytes`
  // and references to the reader, so both must outlive it.
  Session(const Reader& reader, std::string_view bytes, ReadStats* stats)
      : reader_(reader), c_(*reader.compiled_), input_(bytes), in_(bytes), dense_limit_(bytes.size() + 64),
        stats_(stats) {
    const ReadOptions& o = reader.options_;
    // Tests by division so that the multiplication can't overflow; a budget too large to represent
    // becomes SIZE_MAX. With 100 bytes of input, 50 per byte and a base of 1000, the budget is
    // 6000.
    budget_ = bytes.size() > (SIZE_MAX - o.memory_base) / std::max<std::size_t>(o.memory_per_input_byte, 1)
                  ? SIZE_MAX
                  : bytes.size() * o.memory_per_input_byte + o.memory_base;
    // A copy, because ResolveCollection appends the collection classes this stream uses.
    // graph_classes_ grows along with it and holds -1 until a class is first registered with the
    // graph.
    classes_ = c_.classes;
    graph_classes_.assign(classes_.size(), -1);
    // Strings stay where they are in a copy of the data; only ones that need repairing are appended.
    Charge(bytes.size(), 0);
    // Must remain the first content of text_: ParseString uses a string's offset in the input
    // directly as its offset here.
    graph_.text_.assign(bytes);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // Runs during unwinding too, so the caller gets the figures even when Run throws halfway
  // through.
  ~Session() {
    if (stats_ != nullptr) *stats_ = ReadStats{charged_, budget_};
  }

  // The order matters. References can be filled in only once every id is known, elements can be
  // checked only once their references are filled in and members have claimed their arrays, and
  // the final walk relies on those type checks to skip most of its work.
  Graph Run() {
    ReadHeader();
    ParseRecords();
    ResolveReferences();
    CheckElements();
    CheckAcyclicAndDepth();
    graph_.set_root(root_);
    return std::move(graph_);
  }

 private:
  // One member as the file lists it, with its place in the schema worked out in advance. A file
  // may order members differently: if the schema has a, b and the file has b, a, the slots are 1,
  // 0.
  struct WireMember {
    std::uint32_t slot;  // where the file's member goes in the schema's order
    BinaryType wire;
    PrimitiveType primitive;
    bool text;           // the member is declared a text, so a string record needs no further check
  };
  // What a full class record defines and later ClassWithId records reuse. rc indexes classes_.
  struct Metadata {
    int rc;
    std::vector<WireMember> members;  // in the file's order
  };
  // An object whose values are still being read. Values go to slots first to first + count - 1,
  // and next is the position of the next value to read, so parsing can leave for a nested record
  // and continue here later.
  struct Frame {
    std::uint32_t handle;
    std::uint32_t first;
    std::uint32_t next;
    std::uint32_t count;
    int metadata;           // class frames; -1 for arrays
    // None when the elements are written as records; otherwise they lie one after another without
    // record headers.
    PrimitiveType raw;      // arrays of raw primitives
  };
  static constexpr std::int32_t kElement = -1;
  // A reference whose target may not have been read yet. It keeps what ResolveReferences needs to
  // fill the slot, check the member's type and report the place in the data.
  struct PendingRef {
    std::uint32_t slot;
    std::int32_t id;
    std::uint32_t offset;
    std::uint32_t owner;   // the object holding the slot
    std::int32_t member;   // its member index, or kElement for an array element
  };

  // ---- the memory budget ----

  // Every allocation is charged before it is made, against one total for the whole stream.
  void Charge(std::size_t bytes, std::size_t at) {
    // charged_ stays at or below budget_, so the subtraction can't wrap, and comparing with what
    // is left avoids overflow in a sum.
    if (bytes > budget_ - charged_)
      in_.FailAt(at, "the data claims more memory than " + std::to_string(budget_) + " bytes, the budget for " +
                         std::to_string(input_.size()) + " byte(s) of input");
    charged_ += bytes;
  }
  // Makes room for `need` elements, charging what the vector's growth allocates.
  template <class V>
  void Reserve(V& v, std::size_t need, std::size_t at) {
    if (need <= v.capacity()) return;
    // Doubling keeps repeated appends cheap. A full vector of 8 that needs a ninth element grows
    // to 16 and is charged for the 8 new ones; charges are not given back later.
    const std::size_t capacity = std::max<std::size_t>({need, v.capacity() * 2, 8});
    Charge((capacity - v.capacity()) * sizeof(typename V::value_type), at);
    v.reserve(capacity);
  }
  template <class V, class T>
  void Append(V& v, T&& value, std::size_t at) {
    Reserve(v, v.size() + 1, at);
    v.push_back(std::forward<T>(value));
  }
  // A hash table entry: the node, and the bucket array that grows with it.
  template <class M>
  void ChargeEntry(const M&, std::size_t at) {
    // An estimate, since the size of a map's nodes and buckets isn't visible here: the stored pair
    // plus four pointers.
    Charge(sizeof(typename M::value_type) + 4 * sizeof(void*), at);
  }

  // ---- header and records ----

  void ReadHeader() {
    const std::uint8_t type = in_.ReadByte("the record type");
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      in_.FailAt(0, "the data does not start with a SerializedStreamHeader (found " +
                        std::string(RecordTypeName(type)) + ")");
    root_offset_ = in_.offset();
    root_id_ = in_.ReadInt32("the root id");
    in_.ReadInt32("the header id");
    const std::size_t version_at = in_.offset();
    const std::int32_t major = in_.ReadInt32("the major version");
    const std::int32_t minor = in_.ReadInt32("the minor version");
    if (major != 1 || minor != 0)
      in_.FailAt(version_at, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
  }

  // The main loop. With no open frame it reads a top-level record, otherwise it continues the
  // innermost frame. Nesting therefore costs heap entries bounded by max_depth, not call stack.
  void ParseRecords() {
    for (;;) {
      if (stack_.empty()) {
        std::size_t at = 0;
        const std::uint8_t type = NextRecordType(at);
        // The end is recognised only while no frame is open. Inside an unfinished object the same
        // record reaches UnexpectedRecord through ReadValue.
        if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
        if (!IsObjectRecord(type)) UnexpectedRecord(type, at, "at the top level");
        ParseObjectRecord(type, at);
        continue;
      }
      if (!Resume()) stack_.pop_back();
    }
    if (!in_.AtEnd())
      in_.Fail(std::to_string(in_.remaining()) + " byte(s) of unexpected data after the MessageEnd record");
    // AllocateSlots sizes the vector to its full capacity, so the surplus null slots are cut off
    // here.
    graph_.slots_.resize(used_slots_);
  }

  // Slots for a new object, all null until read.
  std::uint32_t AllocateSlots(std::uint32_t count, std::size_t at) {
    const std::size_t first = used_slots_;
    std::vector<Value>& slots = graph_.slots_;
    if (first + count > slots.size()) {
      Reserve(slots, first + count, at);
      // Filling up to the capacity at once means later objects usually need no more than an
      // addition to used_slots_.
      slots.resize(slots.capacity());
    }
    used_slots_ = first + count;
    return static_cast<std::uint32_t>(first);
  }

  // Reads the values of the innermost open record. True when a value opened a nested record, which is
  // then the innermost; false when the record is complete.
  bool Resume() {
    Frame& f = stack_.back();
    if (f.metadata >= 0) {
      while (f.next < f.count) {
        // A nested record may add metadata, so the member is copied rather than referenced.
        const WireMember m = metadata_[static_cast<std::size_t>(f.metadata)].members[f.next++];
        // f.first is the object's first slot and m.slot the member's place in schema order, so
        // values land in schema order however the file sorts them.
        const std::uint32_t slot = f.first + m.slot;
        // The declared type already passed WireFits, so the raw value needs no further check.
        if (m.wire == BinaryType::Primitive) {
          graph_.slots_[slot] = ReadPrimitive(m.primitive);
        } else if (ReadValue(slot, f.handle, static_cast<std::int32_t>(m.slot), m.text)) {
          return true;  // f may have moved
        }
      }
      return false;
    }
    if (f.raw != PrimitiveType::None) {
      // Raw primitives can't open a nested record, so the whole array is read in one go.
      for (std::uint32_t i = f.next; i < f.count; ++i) graph_.slots_[f.first + i] = ReadPrimitive(f.raw);
      f.next = f.count;
      return false;
    }
    // For arrays, ReadValue advances next itself, because a run of nulls covers several elements.
    // When it returns false nothing was pushed, so f is still valid for the next turn.
    while (f.next < f.count)
      if (ReadValue(f.first + f.next, f.handle, kElement, false)) return true;
    return false;
  }

  // The next record type, after any BinaryLibrary records (which may precede any record); `at` becomes
  // the offset of that record.
  std::uint8_t NextRecordType(std::size_t& at) {
    for (;;) {
      at = in_.offset();
      const std::uint8_t type = in_.ReadByte("the record type");
      if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) return type;
      ReadLibrary();
    }
  }

  // Stores the name under its id for the class records that follow. An id may be defined once; a
  // second definition fails instead of replacing the first.
  void ReadLibrary() {
    const std::size_t at = in_.offset();
    const std::int32_t id = in_.ReadInt32("the library id");
    std::string name = in_.ReadString("the library name");
    ChargeEntry(libraries_, at);
    Charge(name.capacity(), at);
    if (!libraries_.emplace(id, std::move(name)).second)
      in_.FailAt(at, "duplicate library id " + std::to_string(id));
  }

  // The records that define an object with an id of its own. They may stand at the top level, as a
  // member's value or as an array element; the null, reference and typed-primitive records may not
  // stand at the top level.
  static bool IsObjectRecord(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  // Picks the most specific message: remote calls are unsupported, a number outside the known
  // types is unknown, and the rest are valid records in the wrong place.
  [[noreturn]] void UnexpectedRecord(std::uint8_t type, std::size_t at, const char* where) const {
    switch (static_cast<RecordType>(type)) {
      case RecordType::MethodCall:
      case RecordType::MethodReturn:
        in_.FailAt(at, std::string(RecordTypeName(type)) + " records (remote method calls) are not supported");
      default: break;
    }
    if (!IsKnownRecordType(type)) in_.FailAt(at, "unknown record type " + std::to_string(type));
    in_.FailAt(at, "unexpected " + std::string(RecordTypeName(type)) + " record " + where);
  }

  // A member or element value that is written as a record; true when it opened a nested record. A member's
  // value is checked against its declared type here, or once resolved when it is a reference; elements are
  // checked with their array.
  bool ReadValue(std::uint32_t slot, std::uint32_t owner, std::int32_t member, bool text) {
    const bool in_array = member == kElement;
    std::size_t at = 0;
    const std::uint8_t type = NextRecordType(at);
    Value value;
    switch (static_cast<RecordType>(type)) {
      case RecordType::BinaryObjectString:
        if (in_array) {
          // Element branches advance next as soon as they know the record; for records that can
          // nest this must happen before parsing, as a push may move the frame.
          ++stack_.back().next;
          graph_.slots_[slot] = Value::Of(ParseString(at));
          return false;
        }
        value = Value::Of(ParseString(at));
        // A string in a member declared as text fits by definition. In any other member it goes on
        // to CheckMember and is refused there.
        if (text) {
          graph_.slots_[slot] = value;
          return false;
        }
        break;
      case RecordType::MemberReference: {
        if (in_array) ++stack_.back().next;
        const std::int32_t id = in_.ReadInt32("the referenced id");
        // The slot holds null until ResolveReferences fills it. That also applies to a target
        // already read, so all references take one path.
        graph_.slots_[slot] = Value();
        Append(pending_, PendingRef{slot, id, static_cast<std::uint32_t>(at), owner, member}, at);
        return false;
      }
      case RecordType::ObjectNull:
        if (in_array) ++stack_.back().next;
        break;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        // A run covers several slots, which makes sense only within an array; a class member takes
        // a single ObjectNull.
        if (!in_array) UnexpectedRecord(type, at, "outside an array");
        Frame& f = stack_.back();
        const std::uint32_t left = f.count - f.next;
        const std::int64_t n = type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                   ? in_.ReadByte("the null count")
                                   : in_.ReadInt32("the null count");
        // With 10 elements and 4 already read, 6 are left: a run of 6 completes the array, while 7
        // would write into the slots of another object. Zero and negative counts are refused as
        // well.
        if (n <= 0 || n > left)
          in_.FailAt(at, "a run of " + std::to_string(n) + " nulls does not fit the " + std::to_string(left) +
                             " element(s) left in the array");
        std::fill_n(graph_.slots_.begin() + f.first + f.next, n, Value());
        f.next += static_cast<std::uint32_t>(n);
        return false;
      }
      case RecordType::MemberPrimitiveTyped: {
        if (in_array) ++stack_.back().next;
        const PrimitiveType p = ReadPrimitiveType(at, "MemberPrimitiveTyped");
        value = ReadPrimitive(p);
        break;
      }
      default: {
        if (!IsObjectRecord(type)) UnexpectedRecord(type, at, in_array ? "as an array element" : "as a member value");
        if (in_array) ++stack_.back().next;
        // ParseObjectRecord pushes a frame only if the object has values to read, so comparing the
        // depth tells whether one was opened. Strings and empty arrays leave it unchanged.
        const std::size_t depth = stack_.size();
        value = Value::Of(ParseObjectRecord(type, at));
        graph_.slots_[slot] = value;
        // The nested object exists but its values are not read yet. That is enough here, since
        // Fits looks at the object's kind, class and element type, not at its contents.
        if (!in_array) CheckMember(owner, member, value);
        return stack_.size() != depth;
      }
    }
    graph_.slots_[slot] = value;
    if (!in_array) CheckMember(owner, member, value);
    return false;
  }

  // Adds a string object that points into the graph's text. Valid UTF-8 is referenced where the
  // copied input already has it; other text is repaired into new bytes at the end of the pool.
  Handle ParseString(std::size_t at) {
    const std::int32_t id = in_.ReadInt32("the object id");
    const std::string_view text = in_.ReadStringBytes("a string");
    const Handle h{static_cast<std::uint32_t>(graph_.objects_.size())};
    // The text is a view into the input, so the pointer difference is its offset, and the same
    // offset holds in the copy. The view also stays valid when the pool grows.
    std::size_t start = static_cast<std::size_t>(text.data() - input_.data());
    std::size_t length = text.size();
    if (!IsValidUtf8(text)) {
      std::string& pool = graph_.text_;
      Reserve(pool, pool.size() + 3 * text.size(), at);  // each bad byte may become three
      start = pool.size();
      AppendUtf8Sanitized(pool, text);
      length = pool.size() - start;
    }
    Append(graph_.objects_,
        Graph::Object{ObjectKind::String, static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(start), 0}, at);
    Register(id, h, at);
    return h;
  }

  // Creates the object and registers its id, but leaves its values to the frame it may push. The
  // caller must have passed IsObjectRecord first.
  Handle ParseObjectRecord(std::uint8_t type, std::size_t at) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::BinaryObjectString: return ParseString(at);
      case RecordType::ClassWithId: {
        const std::int32_t id = in_.ReadInt32("the object id");
        const std::int32_t metadata_id = in_.ReadInt32("the metadata id");
        // Records of one class usually follow each other: keep the last lookup.
        if (metadata_id != last_metadata_id_ || last_metadata_ < 0) {
          const auto it = metadata_by_id_.find(metadata_id);
          if (it == metadata_by_id_.end())
            in_.FailAt(at, "ClassWithId refers to the class of object id " + std::to_string(metadata_id) +
                               ", which no earlier record defines");
          last_metadata_id_ = metadata_id;
          last_metadata_ = it->second;
        }
        return NewClassObject(id, last_metadata_, at);
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: return ParseClassRecord(static_cast<RecordType>(type), at);
      case RecordType::BinaryArray: return ParseBinaryArray(at);
      case RecordType::ArraySinglePrimitive: {
        const std::int32_t id = in_.ReadInt32("the object id");
        const std::size_t length_at = in_.offset();
        const std::int32_t raw_length = in_.ReadInt32("the array length");
        const PrimitiveType p = ReadPrimitiveType(in_.offset(), "ArraySinglePrimitive");
        // The length precedes the element type in the data, so it can be bounded only now;
        // length_at lets an error still point at the length.
        return NewArray(id, TypeRef::Primitive(p), BoundLength(raw_length, length_at, p), p, at);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const std::int32_t id = in_.ReadInt32("the object id");
        const std::size_t length_at = in_.offset();
        const std::int32_t length = BoundLength(in_.ReadInt32("the array length"), length_at, PrimitiveType::None);
        const TypeRef element = type == static_cast<std::uint8_t>(RecordType::ArraySingleObject) ? TypeRef::Object()
                                                                                                  : TypeRef::String();
        return NewArray(id, element, length, PrimitiveType::None, at);
      }
      default: break;
    }
    UnexpectedRecord(type, at, "here");
  }

  // Reads a full class record, matches it with an allowed class, stores its layout for later
  // ClassWithId records and creates the first object. Member names are views into the input, so
  // nothing is copied for a class that turns out not to be allowed.
  Handle ParseClassRecord(RecordType type, std::size_t at) {
    const bool system =
        type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    const bool typed =
        type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    const std::int32_t id = in_.ReadInt32("the object id");
    const std::string_view name = in_.ReadStringBytes("the class name");
    const std::size_t count_at = in_.offset();
    const std::int32_t count = in_.ReadCount("the member count", in_.remaining());
    // Checked before the vectors below are reserved, so a large count in the data can't cause a
    // large allocation.
    if (static_cast<std::size_t>(count) > c_.max_members)
      in_.FailAt(count_at, "class " + Quote(name) + " has " + std::to_string(count) + " members, more than any allowed class");
    std::vector<std::string_view> names;
    names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) names.push_back(in_.ReadStringBytes("a member name"));
    std::vector<BinaryType> wire;
    std::vector<PrimitiveType> primitive(static_cast<std::size_t>(count), PrimitiveType::None);
    std::vector<TypeRef> types;
    if (typed) {
      wire.reserve(static_cast<std::size_t>(count));
      // The data lists the binary types of all members first and their additional information
      // afterwards, hence two loops.
      for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t type_at = in_.offset();
        const std::uint8_t b = in_.ReadByte("a member's binary type");
        if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
          in_.FailAt(type_at, "member " + Quote(names[static_cast<std::size_t>(i)]) + " has unknown binary type " +
                                  std::to_string(b));
        wire.push_back(static_cast<BinaryType>(b));
      }
      types.reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) {
        types.push_back(ReadAdditionalInfo(wire[static_cast<std::size_t>(i)]));
        primitive[static_cast<std::size_t>(i)] = types.back().primitive;
      }
    }
    std::string library;
    if (!system) {
      const std::size_t lib_at = in_.offset();
      const std::int32_t library_id = in_.ReadInt32("the library id");
      library = LibraryName(library_id, lib_at);
    }
    const int rc = ResolveClass(name, system, library, at);
    // Taken only after ResolveClass, which may append to classes_ and move it. Nothing later in
    // this method adds to classes_.
    const RuntimeClass& cls = classes_[static_cast<std::size_t>(rc)];
    // An equal count, no unknown name and no name twice together mean that each expected member
    // occurs exactly once, so no slot is left unread.
    if (static_cast<std::size_t>(count) != cls.members.size())
      in_.FailAt(at, "class " + cls.name + " has " + std::to_string(count) + " member(s) in the data, expected " +
                         std::to_string(cls.members.size()));

    Metadata md;
    md.rc = rc;
    md.members.reserve(static_cast<std::size_t>(count));
    std::vector<TypeRef> slot_types(cls.members.size());
    std::vector<char> seen(cls.members.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
      int slot = -1;
      for (std::size_t s = 0; s < cls.member_names.size(); ++s)
        if (cls.member_names[s] == names[i]) slot = static_cast<int>(s);
      if (slot < 0) in_.FailAt(at, "class " + cls.name + " has no member " + Quote(names[i]));
      if (seen[static_cast<std::size_t>(slot)]) in_.FailAt(at, "class " + cls.name + " lists member " + Quote(names[i]) + " twice");
      seen[static_cast<std::size_t>(slot)] = 1;
      const Constraint& c = cls.members[static_cast<std::size_t>(slot)];
      if (typed) {
        if (!WireFits(wire[i], primitive[i], c))
          in_.FailAt(at, "member " + cls.name + "." + std::string(names[i]) + " is declared " + types[i].Name() +
                             " in the data, expected " + cls.described[static_cast<std::size_t>(slot)]);
        md.members.push_back(WireMember{static_cast<std::uint32_t>(slot), wire[i], primitive[i], c.shape == Shape::String});
        slot_types[static_cast<std::size_t>(slot)] = std::move(types[i]);
      } else {
        // Without types in the record, the schema decides how the values are written: primitives
        // raw, everything else as records.
        const bool raw = c.shape == Shape::Primitive;
        md.members.push_back(WireMember{static_cast<std::uint32_t>(slot), raw ? BinaryType::Primitive : BinaryType::Object,
                                        raw ? c.primitive : PrimitiveType::None, c.shape == Shape::String});
        slot_types[static_cast<std::size_t>(slot)] = cls.default_types[static_cast<std::size_t>(slot)];
      }
    }
    // The graph gets one ClassInfo for each runtime class, taken from the first record that uses
    // it. Later records may order or declare members differently and still share it.
    if (graph_classes_[static_cast<std::size_t>(rc)] < 0) {
      ClassInfo info{cls.name, library, {}};
      if (cls.collection) {
        // A collection keeps the name written in the data, which also spells out its element type,
        // with invalid UTF-8 repaired. Schema classes use the schema's name.
        info.name.clear();
        AppendUtf8Sanitized(info.name, name);
      }
      for (std::size_t s = 0; s < cls.members.size(); ++s)
        info.members.push_back(MemberInfo{cls.member_names[s], std::move(slot_types[s])});
      const int graph_class = graph_.AddClass(std::move(info));
      graph_classes_[static_cast<std::size_t>(rc)] = graph_class;
      // The reverse mapping, which lets the later checks get from an object's info back to its
      // constraints.
      if (static_cast<std::size_t>(graph_class) >= runtime_class_of_.size())
        runtime_class_of_.resize(static_cast<std::size_t>(graph_class) + 1, -1);
      runtime_class_of_[static_cast<std::size_t>(graph_class)] = rc;
    }
    Charge(md.members.capacity() * sizeof(WireMember), at);
    Append(metadata_, std::move(md), at);
    ChargeEntry(metadata_by_id_, at);
    const int metadata_index = static_cast<int>(metadata_.size() - 1);
    // Catches an id that another full class record has used. Register, called through
    // NewClassObject, catches a clash with any other object.
    if (!metadata_by_id_.emplace(id, metadata_index).second) in_.FailAt(at, "duplicate object id " + std::to_string(id));
    return NewClassObject(id, metadata_index, at);
  }

  // Reads what follows a binary type code. Primitive kinds carry a type byte, class kinds a name
  // and, outside the class library, a library id; the other kinds read nothing. Callers have
  // already checked the code's range.
  TypeRef ReadAdditionalInfo(BinaryType type) {
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        const PrimitiveType p = ReadPrimitiveType(in_.offset(), "a member type");
        return type == BinaryType::Primitive ? TypeRef::Primitive(p) : TypeRef::PrimitiveArray(p);
      }
      case BinaryType::SystemClass: {
        std::string name = in_.ReadString("a system class name");
        Charge(name.capacity(), in_.offset());
        return TypeRef::SystemClass(std::move(name));
      }
      case BinaryType::Class: {
        std::string name = in_.ReadString("a class name");
        Charge(name.capacity(), in_.offset());
        const std::size_t lib_at = in_.offset();
        const std::int32_t library_id = in_.ReadInt32("the library id");
        return TypeRef::Class(std::move(name), LibraryName(library_id, lib_at));
      }
      case BinaryType::String: return TypeRef::String();
      case BinaryType::Object: return TypeRef::Object();
      case BinaryType::ObjectArray: return TypeRef::ObjectArray();
      case BinaryType::StringArray: return TypeRef::StringArray();
    }
    return TypeRef::Object();
  }

  // Fails for an unknown id, so a BinaryLibrary record has to come before its first use. The
  // reference stays valid as more libraries are added, because an unordered_map doesn't move its
  // elements.
  const std::string& LibraryName(std::int32_t id, std::size_t at) const {
    const auto it = libraries_.find(id);
    if (it == libraries_.end()) in_.FailAt(at, "library id " + std::to_string(id) + " has no BinaryLibrary record before it");
    return it->second;
  }

  // The byte is read before the checks, so `at` must be the offset a message should point to, as
  // the caller sees it. Decimal gets a message of its own.
  PrimitiveType ReadPrimitiveType(std::size_t at, const char* where) {
    const std::uint8_t b = in_.ReadByte("a primitive type");
    const auto p = static_cast<PrimitiveType>(b);
    if (p == PrimitiveType::Decimal) in_.FailAt(at, std::string("Decimal values are not supported (") + where + ")");
    if (!IsSupportedPrimitive(p)) in_.FailAt(at, "invalid primitive type " + std::to_string(b) + " in " + where);
    return p;
  }

  Value ReadPrimitive(PrimitiveType p) {
    switch (p) {
      // Any nonzero byte becomes 1, so equal Booleans also have equal bits in the graph.
      case PrimitiveType::Boolean: return Value::Boolean(in_.ReadByte("a Boolean") != 0);
      // A Char takes a variable number of bytes, so it can't go through the fixed-size read below.
      case PrimitiveType::Char: return Value::Char(in_.ReadChar("a Char"));
      default: break;
    }
    const int size = PrimitiveWireSize(p);
    return Value::Primitive(p, in_.ReadLittle(size, PrimitiveTypeName(p).data()));
  }

  // Reads the general array record but accepts only one dimension starting at 0; jagged arrays
  // pass as ordinary arrays whose elements are records.
  Handle ParseBinaryArray(std::size_t at) {
    const std::int32_t id = in_.ReadInt32("the object id");
    const std::size_t kind_at = in_.offset();
    const std::uint8_t kind = in_.ReadByte("the array kind");
    const auto array_type = static_cast<BinaryArrayType>(kind);
    if (array_type == BinaryArrayType::Rectangular || array_type == BinaryArrayType::RectangularOffset)
      in_.FailAt(kind_at, "multi-dimensional arrays are not supported");
    if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
      in_.FailAt(kind_at, "unknown array kind " + std::to_string(kind));
    const std::size_t rank_at = in_.offset();
    const std::int32_t rank = in_.ReadInt32("the array rank");
    if (rank != 1) in_.FailAt(rank_at, "array rank " + std::to_string(rank) + " is not supported (only 1)");
    const std::size_t length_at = in_.offset();
    const std::int32_t raw_length = in_.ReadInt32("the array length");
    // Only the offset kinds store a lower bound. Reading it for the others would take the
    // following type byte for part of a number.
    if (array_type == BinaryArrayType::SingleOffset || array_type == BinaryArrayType::JaggedOffset) {
      const std::size_t bound_at = in_.offset();
      const std::int32_t lower = in_.ReadInt32("the array lower bound");
      if (lower != 0) in_.FailAt(bound_at, "arrays with a lower bound of " + std::to_string(lower) + " are not supported");
    }
    const std::size_t type_at = in_.offset();
    const std::uint8_t b = in_.ReadByte("the element type");
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
      in_.FailAt(type_at, "unknown element binary type " + std::to_string(b));
    TypeRef element = ReadAdditionalInfo(static_cast<BinaryType>(b));
    const PrimitiveType raw = element.type == BinaryType::Primitive ? element.primitive : PrimitiveType::None;
    // Bounded after the element type is known, since a raw element's size decides how many can
    // follow.
    const std::int32_t length = BoundLength(raw_length, length_at, raw);
    return NewArray(id, std::move(element), length, raw, at);
  }

  // An array length must fit the bytes left: each element takes at least one byte (or its raw size).
  std::int32_t BoundLength(std::int32_t length, std::size_t at, PrimitiveType raw) const {
    if (length < 0) in_.FailAt(at, "negative array length " + std::to_string(length));
    // With 40 bytes left, an Int32 array may have at most 10 elements. A Char counts as one byte,
    // its shortest form.
    const int size = raw == PrimitiveType::None || raw == PrimitiveType::Char ? 1 : PrimitiveWireSize(raw);
    if (static_cast<std::size_t>(length) > in_.remaining() / static_cast<std::size_t>(size))
      in_.FailAt(at, "array length " + std::to_string(length) + " exceeds what the " +
                         std::to_string(in_.remaining()) + " byte(s) left can hold");
    return length;
  }

  // Adds an array with its slots and a type entry of its own. `raw` is None when the elements come
  // as records.
  Handle NewArray(std::int32_t id, TypeRef element, std::int32_t length, PrimitiveType raw, std::size_t at) {
    const auto count = static_cast<std::uint32_t>(length);
    const Handle h{static_cast<std::uint32_t>(graph_.objects_.size())};
    Charge(element.class_name.capacity() + element.library.capacity(), at);
    Append(graph_.element_types_, std::move(element), at);
    const std::uint32_t first = AllocateSlots(count, at);
    Append(graph_.objects_,
        Graph::Object{ObjectKind::Array, static_cast<std::uint32_t>(graph_.element_types_.size() - 1), first, count}, at);
    Register(id, h, at);
    Append(arrays_, h.index, at);
    // An empty array has nothing to read, so it is complete at once and doesn't use up a nesting
    // level.
    if (count > 0) Push(Frame{h.index, first, 0, count, -1, raw}, at);
    return h;
  }

  // Shared by full class records and ClassWithId. The reference to the metadata holds throughout,
  // because nothing called here adds to metadata_.
  Handle NewClassObject(std::int32_t id, int metadata_index, std::size_t at) {
    const Metadata& md = metadata_[static_cast<std::size_t>(metadata_index)];
    const auto count = static_cast<std::uint32_t>(md.members.size());
    const Handle h{static_cast<std::uint32_t>(graph_.objects_.size())};
    const std::uint32_t first = AllocateSlots(count, at);
    Append(graph_.objects_, Graph::Object{
        ObjectKind::Class, static_cast<std::uint32_t>(graph_classes_[static_cast<std::size_t>(md.rc)]), first, count}, at);
    Register(id, h, at);
    // Collections are listed so that their sizes and indexes can be checked once all members and
    // references are in place.
    if (classes_[static_cast<std::size_t>(md.rc)].collection) Append(collections_, h.index, at);
    if (count > 0) Push(Frame{h.index, first, 0, count, metadata_index, PrimitiveType::None}, at);
    return h;
  }

  // The one place where frames are added, so max_depth limits the open records here. Chains made
  // through references don't nest records and are left to the final walk.
  void Push(const Frame& frame, std::size_t at) {
    if (stack_.size() >= static_cast<std::size_t>(reader_.options_.max_depth))
      in_.FailAt(at, "records nested deeper than " + std::to_string(reader_.options_.max_depth) + " levels");
    Append(stack_, frame, at);
  }

  // Binds an id to its object and records where the object begins. Each object must be registered
  // exactly once, right after it is appended, because offsets_ is indexed by object number.
  void Register(std::int32_t id, Handle h, std::size_t at) {
    if (id == 0) in_.FailAt(at, "object id 0 is not valid");
    // For 100 bytes of input the limit is 164: id 163 goes to the table, while 164 or -5 goes to
    // the map. One huge id therefore can't blow up the table.
    if (id > 0 && static_cast<std::size_t>(id) < dense_limit_) {
      const auto index = static_cast<std::size_t>(id);
      if (index >= dense_.size()) {
        Reserve(dense_, index + 1, at);
        // New entries are set to kNone, so gaps between ids read as undefined.
        dense_.resize(dense_.capacity(), kNone);
      }
      if (dense_[index] != kNone) in_.FailAt(at, "duplicate object id " + std::to_string(id));
      dense_[index] = h.index;
    } else {
      ChargeEntry(sparse_, at);
      if (!sparse_.emplace(id, h.index).second) in_.FailAt(at, "duplicate object id " + std::to_string(id));
    }
    Append(offsets_, static_cast<std::uint32_t>(at), at);
  }

  // Has to split ids exactly as Register does, or an id would be sought in the wrong place.
  // Returns kNone for ids never registered.
  std::uint32_t Lookup(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < dense_limit_) {
      const auto index = static_cast<std::size_t>(id);
      return index < dense_.size() ? dense_[index] : kNone;
    }
    const auto it = sparse_.find(id);
    return it == sparse_.end() ? kNone : it->second;
  }

  // ---- classes ----

  int ResolveClass(std::string_view name, bool system, const std::string& library, std::size_t at) {
    const std::string_view simple = SimpleLibraryName(library);
    if (!system && simple == c_.library_simple) {
      for (std::size_t i = 0; i < c_.classes.size(); ++i)
        if (c_.classes[i].name == name) return static_cast<int>(i);
    }
    const bool system_library = system || simple == "mscorlib" || simple.starts_with("System");
    // From the class library only the supported collections are accepted; any other name falls
    // through to the error.
    if (system_library) {
      if (const std::optional<CollectionName> parsed = ParseCollectionName(name)) {
        const int rc = ResolveCollection(*parsed);
        if (rc >= 0) return rc;
      }
    }
    std::string where = system ? std::string("the class library") : "library " + Quote(library);
    in_.FailAt(at, "class " + Quote(name) + " from " + where + " is not allowed here");
  }

  // Finds or builds the runtime class for a List or Queue of an allowed element type, and returns
  // -1 if the element isn't allowed. Each distinct collection is built once per session.
  int ResolveCollection(const CollectionName& parsed) {
    Constraint self;
    self.shape = parsed.kind == CollectionKind::List ? Shape::List : Shape::Queue;
    const std::string_view simple = SimpleLibraryName(parsed.element_library);
    if (simple == "mscorlib") {
      if (parsed.element_type == "System.String") {
        self.element = Shape::String;
      } else {
        bool found = false;
        // Compares the name with each supported primitive in turn, skipping codes in the range
        // that are not supported.
        for (std::uint8_t b = 1; b <= static_cast<std::uint8_t>(PrimitiveType::UInt64) && !found; ++b) {
          const auto p = static_cast<PrimitiveType>(b);
          if (IsSupportedPrimitive(p) && PrimitiveTypeName(p) == parsed.element_type) {
            self.element = Shape::Primitive;
            self.primitive = p;
            found = true;
          }
        }
        if (!found) return -1;
      }
    } else if (simple == c_.library_simple) {
      // Uses the same set number as the schema member that named this type, which is what makes
      // the two constraints equal in Fits.
      const int set = c_.FindSet(parsed.element_type);
      if (set < 0) return -1;
      self.element = Shape::Class;
      self.set = set;
    } else {
      return -1;
    }
    // Starts after the schema's classes, which carry no collection constraint in self.
    for (std::size_t i = c_.classes.size(); i < classes_.size(); ++i)
      if (classes_[i].self == self) return static_cast<int>(i);

    RuntimeClass rc;
    rc.collection = true;
    rc.self = self;
    rc.name = self.shape == Shape::List ? "List`1" : "Queue`1";
    Constraint array = self;
    array.shape = Shape::Array;
    Constraint int32;
    int32.primitive = PrimitiveType::Int32;
    const TypeRef element = ElementTypeRef(self, std::string(parsed.element_type), std::string(parsed.element_library));
    const CollectionKind kind = self.shape == Shape::List ? CollectionKind::List : CollectionKind::Queue;
    ClassInfo layout = CollectionClass(kind, element);
    rc.name = layout.name;
    for (MemberInfo& m : layout.members) {
      rc.member_names.push_back(m.name);
      // Depends on CollectionClass listing the backing array first; every member after it must be
      // an Int32. CheckCollection reads the members by these positions.
      rc.members.push_back(rc.members.empty() ? array : int32);
      // Must come before the line below, which moves the type away.
      rc.described.push_back(m.type.Name());
      rc.default_types.push_back(std::move(m.type));
    }
    classes_.push_back(std::move(rc));
    // Keeps graph_classes_ the same length as classes_; -1 means not yet added to the graph.
    graph_classes_.push_back(-1);
    return static_cast<int>(classes_.size() - 1);
  }

  // Checks a member's declared type, not its value. Primitives must match exactly because their
  // values are read raw. For objects the declaration may be as loose as Object, since CheckMember
  // later looks at the object itself.
  static bool WireFits(BinaryType wire, PrimitiveType primitive, const Constraint& c) {
    switch (c.shape) {
      case Shape::Primitive: return wire == BinaryType::Primitive && primitive == c.primitive;
      case Shape::String: return wire == BinaryType::String || wire == BinaryType::Object;
      case Shape::Class:
      case Shape::List:
      case Shape::Queue:
        return wire == BinaryType::Object || wire == BinaryType::SystemClass || wire == BinaryType::Class;
      case Shape::Array:
        // A backing array declared as Int32[] fits only a collection of Int32. Other array or
        // object declarations pass here and are decided by the array's own element type.
        if (wire == BinaryType::PrimitiveArray) return c.element == Shape::Primitive && primitive == c.primitive;
        return wire != BinaryType::Primitive && wire != BinaryType::String;
    }
    return false;
  }

  // ---- after the last record ----

  void ResolveReferences() {
    const std::uint32_t root = Lookup(root_id_);
    if (root == kNone)
      in_.FailAt(root_offset_, "the header names root object id " + std::to_string(root_id_) +
                                   ", which the data never defines");
    root_ = Handle{root};
    for (const PendingRef& ref : pending_) {
      const std::uint32_t target = Lookup(ref.id);
      if (target == kNone)
        in_.FailAt(ref.offset, "reference to object id " + std::to_string(ref.id) + ", which the data never defines");
      const Value value = Value::Of(Handle{target});
      graph_.slots_[ref.slot] = value;
      if (ref.member != kElement) CheckMember(ref.owner, ref.member, value);
    }
    // Last, because a backing array may itself have been given as a reference and its length is
    // needed.
    for (const std::uint32_t h : collections_) CheckCollection(h, classes_[static_cast<std::size_t>(RuntimeClassOf(graph_.objects_[h]))]);
  }

  [[noreturn]] void FailObject(std::uint32_t h, const std::string& message) const {
    in_.FailAt(offsets_[h], message);
  }

  // Valid for class objects only: in strings and arrays, info means something else.
  int RuntimeClassOf(const Graph::Object& o) const { return runtime_class_of_[o.info]; }

  // Whether `v` may sit where `c` is expected; arrays are claimed for their element type on the way.
  bool Fits(Value v, const Constraint& c) {
    if (c.shape == Shape::Primitive) return v.IsPrimitive() && v.primitive_type() == c.primitive;
    // Null is allowed for texts, classes and collections, but a collection must have its array.
    if (v.IsNull()) return c.shape != Shape::Array;
    if (!v.IsObject()) return false;
    const std::uint32_t h = v.AsObject().index;
    const Graph::Object& o = graph_.objects_[h];
    switch (c.shape) {
      case Shape::String: return o.kind == ObjectKind::String;
      case Shape::Class: {
        if (o.kind != ObjectKind::Class) return false;
        const auto rc = static_cast<std::size_t>(RuntimeClassOf(o));
        // The first test excludes collections, whose indexes lie past the end of the membership
        // flags.
        return rc < c_.classes.size() && c_.sets[static_cast<std::size_t>(c.set)][rc] != 0;
      }
      case Shape::List:
      case Shape::Queue: {
        if (o.kind != ObjectKind::Class) return false;
        const RuntimeClass& rc = classes_[static_cast<std::size_t>(RuntimeClassOf(o))];
        return rc.collection && rc.self == c;
      }
      case Shape::Array: {
        if (o.kind != ObjectKind::Array) return false;
        const TypeRef& element = graph_.element_types_[o.info];
        if (c.element == Shape::Primitive && !(element.type == BinaryType::Primitive && element.primitive == c.primitive))
          return false;
        // Raw primitives can't serve as string or class elements. Arrays declared with a broader
        // type, such as Object, pass, because CheckElements looks at each element.
        if (c.element != Shape::Primitive && element.type == BinaryType::Primitive) return false;
        if (!array_claims_.contains(h)) {
          ChargeEntry(array_claims_, offsets_[h]);
          array_claims_.emplace(h, static_cast<std::uint32_t>(array_constraints_.size()));
          Append(array_constraints_, c, offsets_[h]);
          Append(claimed_arrays_, h, offsets_[h]);
          return true;
        }
        const auto it = array_claims_.find(h);
        return array_constraints_[it->second] == c;
      }
      case Shape::Primitive: break;
    }
    return false;
  }

  // The error points to the object that holds the member, not to the value, which may lie
  // elsewhere in the data.
  void CheckMember(std::uint32_t owner, std::int32_t member, Value v) {
    const RuntimeClass& cls = classes_[static_cast<std::size_t>(RuntimeClassOf(graph_.objects_[owner]))];
    const auto s = static_cast<std::size_t>(member);
    if (!Fits(v, cls.members[s]))
      FailObject(owner, "member " + cls.name + "." + cls.member_names[s] + " holds " + graph_.TypeNameOf(v) +
                            ", expected " + cls.described[s]);
  }

  // Array elements, once every array has been claimed by the member holding it.
  void CheckElements() {
    for (const std::uint32_t h : claimed_arrays_) {
      const Constraint& c = array_constraints_[array_claims_.at(h)];
      if (c.element == Shape::Primitive) continue;  // raw elements, already of the type
      // The element constraint keeps the class set and takes the element's shape. Being String or
      // Class, it can't claim further arrays, so claimed_arrays_ doesn't grow during the loop.
      Constraint element = c;
      element.shape = c.element;
      const Graph::Object& o = graph_.objects_[h];
      for (std::uint32_t i = 0; i < o.count; ++i) {
        const Value v = graph_.slots_[o.first + i];
        if (!Fits(v, element))
          FailObject(h, "element " + std::to_string(i) + " of array " + graph_.TypeNameOf(Handle{h}) + " holds " +
                            graph_.TypeNameOf(v) + ", not an allowed type");
      }
    }
  }

  // Checks the numbers in a collection against its real array, so that code indexing with them
  // stays within it. The member types were already checked, which is why the reads below can rely
  // on them.
  void CheckCollection(std::uint32_t h, const RuntimeClass& cls) {
    const Graph::Object& o = graph_.objects_[h];
    auto member = [&](std::uint32_t s) { return graph_.slots_[o.first + s]; };
    const Value array = member(0);
    if (array.IsNull()) FailObject(h, cls.name + " has no backing array");
    const auto length = static_cast<std::int64_t>(graph_.objects_[array.AsObject().index].count);
    if (cls.self.shape == Shape::List) {
      const std::int32_t size = member(1).AsInt32();
      // The array may be longer than the list: a size of 3 in an array of 4 passes, 5 does not.
      if (size < 0 || size > length)
        FailObject(h, "List _size " + std::to_string(size) + " lies outside its array of " + std::to_string(length));
    } else {
      const std::int32_t head = member(1).AsInt32(), tail = member(2).AsInt32(), size = member(3).AsInt32();
      // In an array of 4, head 3 with tail 1 is valid, as a queue may wrap around its end. An
      // empty array has no valid index, so both must then be 0.
      const bool in_range = length == 0 ? head == 0 && tail == 0 : head >= 0 && head < length && tail >= 0 && tail < length;
      if (!in_range || size < 0 || size > length)
        FailObject(h, "Queue _head " + std::to_string(head) + ", _tail " + std::to_string(tail) + " and _size " +
                          std::to_string(size) + " lie outside its array of " + std::to_string(length));
    }
  }

  // Every object graph the typed records hold is a tree or a DAG of bounded depth: reject cycles and
  // over-deep chains here, iteratively, so no consumer has to guard its own recursion.
  void CheckAcyclicAndDepth() {
    // With bounded types, claimed arrays and class members are covered by the type checks. An
    // array that no collection claimed has no constraint on its elements, so even one of them
    // makes the walk necessary.
    if (c_.types_bounded &&
        std::all_of(arrays_.begin(), arrays_.end(), [this](std::uint32_t h) { return array_claims_.contains(h); }))
      return;
    const auto count = static_cast<std::uint32_t>(graph_.objects_.size());
    const auto max_depth = static_cast<std::uint32_t>(reader_.options_.max_depth);
    Charge(std::size_t{count} * (sizeof(std::uint8_t) + sizeof(std::uint32_t)), input_.size());
    // A depth-first walk. Meeting an object with color 1 closes a cycle; one with color 2 is
    // merely shared, and its stored height is used without visiting it again.
    std::vector<std::uint8_t> color(count, 0);  // 0 new, 1 on the path, 2 done
    // While an object is on the path, this is the greatest height among the children seen so far;
    // when it is finished, its own level is added.
    std::vector<std::uint32_t> height(count, 0);
    struct Step {
      std::uint32_t node;
      std::uint32_t next;
    };
    std::vector<Step> path;
    for (std::uint32_t start = 0; start < count; ++start) {
      if (color[start] != 0 || graph_.objects_[start].kind == ObjectKind::String) continue;
      if (c_.types_bounded &&
          (graph_.objects_[start].kind != ObjectKind::Array || array_claims_.contains(start)))
        continue;
      color[start] = 1;
      path.push_back(Step{start, 0});
      while (!path.empty()) {
        Step& step = path.back();
        const Graph::Object& o = graph_.objects_[step.node];
        bool descended = false;
        while (step.next < o.count) {
          // The position is advanced before descending, so the walk continues with the next value
          // when it returns to this object.
          const Value v = graph_.slots_[o.first + step.next++];
          if (!v.IsObject()) continue;
          const std::uint32_t child = v.AsObject().index;
          if (graph_.objects_[child].kind == ObjectKind::String) {
            // A string counts as one level, so an object holding only strings ends with height 2,
            // the same count as in TypesBounded.
            height[step.node] = std::max<std::uint32_t>(height[step.node], 1);
            continue;
          }
          if (color[child] == 1) {
            if (child == step.node) FailObject(step.node, "the object refers to itself: reference cycles are not supported");
            FailObject(step.node, "the object refers back to the object at byte offset " +
                                      std::to_string(offsets_[child]) + ", which holds it: reference cycles are not supported");
          }
          if (color[child] == 0) {
            // Stops before the path itself gets longer than max_depth, so its memory is limited
            // too.
            if (path.size() >= max_depth)
              FailObject(child, "the object graph is nested deeper than " + std::to_string(max_depth) + " levels");
            color[child] = 1;
            // May move `path` and leave `step` dangling, which is why the loop breaks at once and
            // the next round fetches the top again.
            Append(path, Step{child, 0}, offsets_[child]);
            descended = true;
            break;
          }
          height[step.node] = std::max(height[step.node], height[child]);
        }
        if (descended) continue;
        const std::uint32_t done = step.node;
        color[done] = 2;
        // Catches depth that runs through finished objects. With a limit of 5, a path of three
        // objects ending at a finished one of height 3 gives heights 4, 5 and 6, and fails at the
        // outermost.
        if (++height[done] > max_depth)
          FailObject(done, "the object graph is nested deeper than " + std::to_string(max_depth) + " levels");
        path.pop_back();
        if (!path.empty()) height[path.back().node] = std::max(height[path.back().node], height[done]);
      }
    }
  }

  const Reader& reader_;
  const Compiled& c_;
  std::string_view input_;
  ByteReader in_;
  Graph graph_;
  // The schema's classes at their own indexes, followed by the collections found in this stream.
  std::vector<RuntimeClass> classes_;
  std::vector<int> graph_classes_;
  std::vector<Metadata> metadata_;
  // Keyed by the object id of the full class record, which is how ClassWithId names a layout.
  std::unordered_map<std::int32_t, int> metadata_by_id_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::vector<std::uint32_t> offsets_;  // where each object's record starts
  std::vector<int> runtime_class_of_;   // graph class -> runtime class
  std::unordered_map<std::uint32_t, std::uint32_t> array_claims_;  // array -> its element constraint
  // Ids a formatter hands out count up from 1, one per record, so they stay below the data's size: those
  // index a table, any others go to a map.
  std::size_t dense_limit_;
  std::vector<std::uint32_t> dense_;
  std::unordered_map<std::int32_t, std::uint32_t> sparse_;
  std::vector<PendingRef> pending_;
  std::vector<std::uint32_t> collections_;
  // Every array, claimed or not, so the final walk can tell whether any was left unclaimed.
  std::vector<std::uint32_t> arrays_;
  std::size_t used_slots_ = 0;
  std::vector<Frame> stack_;
  // One constraint for each claimed array; array_claims_ holds the position in this list.
  std::vector<Constraint> array_constraints_;
  std::vector<std::uint32_t> claimed_arrays_;
  std::int32_t last_metadata_id_ = 0;
  int last_metadata_ = -1;
  std::int32_t root_id_ = 0;
  std::size_t root_offset_ = 0;
  Handle root_;
  ReadStats* stats_;
  std::size_t budget_ = 0;
  std::size_t charged_ = 0;
};

// Each call builds a fresh Session, so nothing carries over between reads and one Reader can serve
// many streams.
Graph Reader::Read(std::string_view bytes, ReadStats* stats) const { return Session(*this, bytes, stats).Run(); }

}  // namespace engine::nrbf
