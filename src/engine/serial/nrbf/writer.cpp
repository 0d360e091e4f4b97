/*
 * Serialises a graph through a WriteSession that holds the numbering for one call. Run writes the
 * header and then works through queue_, which starts with the root. WriteValueRecord gives each
 * newly met object an id, writes a string in place, and queues a class object or array behind a
 * reference for WriteObject to write later. Objects and libraries draw ids from one counter.
 * LibraryId may emit a record of its own, so it has to run before the record that needs the id is
 * begun.
 */
#include "engine/serial/nrbf/writer.h"

#include <bit>
#include <utility>
#include <vector>

#include "engine/clr/exceptions.h"
#include "engine/serial/nrbf/bytes.h"

namespace engine::nrbf {

namespace {

class WriteSession {
 public:
  WriteSession(const Graph& graph, std::string& out)
      : g_(graph),
        out_(out),
        ids_(static_cast<std::size_t>(graph.ObjectCount()), 0),
        metadata_ids_(static_cast<std::size_t>(graph.ClassCount()), 0) {}

  void Run() {
    const Handle root = g_.root();
    // The counter starts at 1, so the root gets id 1. If the root is a class object of a library,
    // with a string member and then a member of another class in that library, the library gets 2,
    // the string 3 and the second object 4.
    ids_[root.index] = next_id_++;
    out_.WriteByte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    out_.WriteInt32(ids_[root.index]);
    out_.WriteInt32(-1);
    out_.WriteInt32(1);
    out_.WriteInt32(0);
    queue_.push_back(root.index);
    // The loop goes by index because WriteObject appends to queue_ while it runs, which would
    // invalidate iterators. An object is queued only when it gets its id, so cycles in the graph
    // still end.
    for (std::size_t next = 0; next < queue_.size(); ++next) WriteObject(Handle{queue_[next]});
    out_.WriteByte(static_cast<std::uint8_t>(RecordType::MessageEnd));
    out_.Flush();
  }

 private:
  void Record(RecordType type) { out_.WriteByte(static_cast<std::uint8_t>(type)); }

  void WriteObject(Handle h) {
    switch (g_.KindOf(h)) {
      case ObjectKind::Class: WriteClassObject(h); return;
      case ObjectKind::String:
        Record(RecordType::BinaryObjectString);
        out_.WriteInt32(ids_[h.index]);
        out_.WriteString(g_.StringOf(h));
        return;
      case ObjectKind::Array: WriteArray(h); return;
    }
  }

  // The formatter declares a class-typed member by the class of the object it holds, when it holds one.
  TypeRef WrittenType(const MemberInfo& member, Value value) const {
    const bool class_typed = member.type.type == BinaryType::Class || member.type.type == BinaryType::SystemClass;
    // Null, strings and arrays keep the declared type. A member declared as class A that holds an
    // object of class B is written as B, and as a SystemClass when B is a system class.
    if (!class_typed || !value.IsObject() || !g_.IsClass(value.AsObject())) return member.type;
    const ClassInfo& actual = g_.ClassOf(value.AsObject());
    return actual.IsSystem() ? TypeRef::SystemClass(actual.name) : TypeRef::Class(actual.name, actual.library);
  }

  std::int32_t LibraryId(const std::string& library) {
    // A known library returns its id and writes nothing, so only the first call for a name puts a
    // record into the stream.
    for (const auto& [name, id] : libraries_)
      if (name == library) return id;
    const std::int32_t id = next_id_++;
    libraries_.emplace_back(library, id);
    Record(RecordType::BinaryLibrary);
    out_.WriteInt32(id);
    out_.WriteString(library);
    return id;
  }

  void WriteAdditionalInfo(const TypeRef& type) {
    switch (type.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: out_.WriteByte(static_cast<std::uint8_t>(type.primitive)); return;
      case BinaryType::SystemClass: out_.WriteString(type.class_name); return;
      case BinaryType::Class:
        out_.WriteString(type.class_name);
        // The callers have already passed this library to LibraryId, so this call only looks the
        // id up. A first call here would place a BinaryLibrary record in the middle of another
        // record.
        out_.WriteInt32(LibraryId(type.library));
        return;
      default: return;
    }
  }

  void WriteClassObject(Handle h) {
    const int class_index = g_.ClassIndexOf(h);
    const ClassInfo& info = g_.ClassAt(class_index);
    const std::span<const Value> values = g_.Members(h);
    const std::int32_t id = ids_[h.index];
    // Holds the id of the first object written with this class, or 0 before that. Later objects
    // point to it and leave out names and types.
    std::int32_t& metadata_id = metadata_ids_[static_cast<std::size_t>(class_index)];
    if (metadata_id != 0) {
      Record(RecordType::ClassWithId);
      out_.WriteInt32(id);
      out_.WriteInt32(metadata_id);
    } else {
      // Types are worked out before any byte of the record goes out, because their libraries must
      // be written first.
      std::vector<TypeRef> types;
      types.reserve(info.members.size());
      for (std::size_t i = 0; i < info.members.size(); ++i) types.push_back(WrittenType(info.members[i], values[i]));
      // Libraries go out before the record that names them.
      std::int32_t library_id = 0;
      if (!info.IsSystem()) library_id = LibraryId(info.library);
      for (const TypeRef& t : types)
        if (t.type == BinaryType::Class) LibraryId(t.library);
      Record(info.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      out_.WriteInt32(id);
      out_.WriteString(info.name);
      out_.WriteInt32(static_cast<std::int32_t>(info.members.size()));
      for (const MemberInfo& m : info.members) out_.WriteString(m.name);
      // All type bytes come first, then the extra data in the same order. For members Int32,
      // String and a library class the bytes are 0, 1, 4, followed by 8 for Int32, nothing for
      // String, and the class name with its library id.
      for (const TypeRef& t : types) out_.WriteByte(static_cast<std::uint8_t>(t.type));
      for (const TypeRef& t : types) WriteAdditionalInfo(t);
      if (!info.IsSystem()) out_.WriteInt32(library_id);
      metadata_id = id;
    }
    // Values follow in metadata order without names, so a reader depends on the count and order of
    // info.members.
    for (std::size_t i = 0; i < info.members.size(); ++i) {
      const MemberInfo& m = info.members[i];
      const Value v = values[i];
      if (m.type.type == BinaryType::Primitive) {
        // A primitive member's value is written bare, with no type tag, so a value of another type
        // would be read back with the wrong width or meaning.
        if (!v.IsPrimitive() || v.primitive_type() != m.type.primitive) Mismatch(info, m, v);
        WritePrimitive(v);
      } else {
        if (m.type.type == BinaryType::String && v.IsObject() && g_.KindOf(v.AsObject()) != ObjectKind::String)
          Mismatch(info, m, v);
        // Only an Object member may hold a primitive; WriteValueRecord then writes the type number
        // in front of it.
        if (v.IsPrimitive() && m.type.type != BinaryType::Object) Mismatch(info, m, v);
        WriteValueRecord(v);
      }
    }
  }

  [[noreturn]] void Mismatch(const ClassInfo& info, const MemberInfo& m, Value v) const {
    throw SerializationException("cannot write member " + info.name + "." + m.name + ": it is declared " +
                                 m.type.Name() + " but holds " + g_.TypeNameOf(v));
  }

  void WritePrimitive(Value v) {
    switch (v.primitive_type()) {
      // Any nonzero bits become 1.
      case PrimitiveType::Boolean: out_.WriteByte(v.bits() != 0 ? 1 : 0); return;
      // Char varies in length on the wire and PrimitiveWireSize gives 0 for it, so it can't take
      // the default path.
      case PrimitiveType::Char: out_.WriteChar(static_cast<char32_t>(v.bits())); return;
      default: out_.WriteLittle(v.bits(), PrimitiveWireSize(v.primitive_type())); return;
    }
  }

  void WriteValueRecord(Value v) {
    if (v.IsNull()) {
      Record(RecordType::ObjectNull);
      return;
    }
    if (v.IsPrimitive()) {
      Record(RecordType::MemberPrimitiveTyped);
      out_.WriteByte(static_cast<std::uint8_t>(v.primitive_type()));
      WritePrimitive(v);
      return;
    }
    const Handle h = v.AsObject();
    std::int32_t& id = ids_[h.index];
    if (id != 0) {
      Record(RecordType::MemberReference);
      out_.WriteInt32(id);
      return;
    }
    // The id is set before anything is written or queued, so the next meeting with this object
    // takes the reference branch above. The reference into ids_ stays valid because that vector is
    // never resized.
    id = next_id_++;
    if (g_.KindOf(h) == ObjectKind::String) {
      Record(RecordType::BinaryObjectString);
      out_.WriteInt32(id);
      out_.WriteString(g_.StringOf(h));
      return;
    }
    // The reference goes out ahead of the object it names; the object follows once Run reaches it
    // in queue_.
    Record(RecordType::MemberReference);
    out_.WriteInt32(id);
    queue_.push_back(h.index);
  }

  void WriteArray(Handle h) {
    const TypeRef& element = g_.ElementTypeOf(h);
    const std::span<const Value> items = g_.Elements(h);
    const std::int32_t id = ids_[h.index];
    const auto length = static_cast<std::int32_t>(items.size());
    if (element.type == BinaryType::Primitive) {
      Record(RecordType::ArraySinglePrimitive);
      out_.WriteInt32(id);
      out_.WriteInt32(length);
      out_.WriteByte(static_cast<std::uint8_t>(element.primitive));
      for (const Value v : items) {
        if (!v.IsPrimitive() || v.primitive_type() != element.primitive)
          throw SerializationException("cannot write an array of " + element.Name() + " holding " + g_.TypeNameOf(v));
        WritePrimitive(v);
      }
      return;
    }
    if (element.type == BinaryType::Object || element.type == BinaryType::String) {
      Record(element.type == BinaryType::Object ? RecordType::ArraySingleObject : RecordType::ArraySingleString);
      out_.WriteInt32(id);
      out_.WriteInt32(length);
    } else {
      // Puts the library record ahead of the array record; WriteAdditionalInfo below then finds
      // the id.
      if (element.type == BinaryType::Class) LibraryId(element.library);
      Record(RecordType::BinaryArray);
      out_.WriteInt32(id);
      out_.WriteByte(static_cast<std::uint8_t>(BinaryArrayType::Single));
      out_.WriteInt32(1);
      out_.WriteInt32(length);
      out_.WriteByte(static_cast<std::uint8_t>(element.type));
      WriteAdditionalInfo(element);
    }
    // Counts nulls not yet written. Items a, null, null, null, b give the record of a, one
    // ObjectNullMultiple256 with count 3, then the record of b.
    std::int32_t nulls = 0;
    for (const Value v : items) {
      if (v.IsNull()) {
        ++nulls;
        continue;
      }
      FlushNulls(nulls);
      nulls = 0;
      if (v.IsPrimitive() && element.type != BinaryType::Object)
        throw SerializationException("cannot write an array of " + element.Name() + " holding " + g_.TypeNameOf(v));
      // Nulls and primitives have been dealt with by now, so the value can be taken as an object.
      if (element.type == BinaryType::String && g_.KindOf(v.AsObject()) != ObjectKind::String)
        throw SerializationException("cannot write an array of System.String holding " + g_.TypeNameOf(v));
      WriteValueRecord(v);
    }
    // Nulls at the end have no later item to trigger their flush.
    FlushNulls(nulls);
  }

  // Picks the shortest record for a run: 1 needs no count, 2 to 255 fit a one-byte count, and 256
  // or more take a four-byte count.
  void FlushNulls(std::int32_t n) {
    if (n == 0) return;
    if (n == 1) {
      Record(RecordType::ObjectNull);
    } else if (n < 256) {
      Record(RecordType::ObjectNullMultiple256);
      out_.WriteByte(static_cast<std::uint8_t>(n));
    } else {
      Record(RecordType::ObjectNullMultiple);
      out_.WriteInt32(n);
    }
  }

  const Graph& g_;
  ByteWriter out_;
  // One id per object, by the object's index in the graph; 0 means not met yet, which no real id
  // can equal.
  std::vector<std::int32_t> ids_;
  std::vector<std::int32_t> metadata_ids_;
  std::vector<std::pair<std::string, std::int32_t>> libraries_;
  // Entries stay after they are written; Run only moves its position forward.
  std::vector<std::uint32_t> queue_;
  std::int32_t next_id_ = 1;
};

}  // namespace

std::string Writer::Write(const Graph& graph) const {
  std::string out;
  WriteTo(graph, out);
  return out;
}

void Writer::WriteTo(const Graph& graph, std::string& out) const {
  // Every object costs a record of a few bytes besides its strings: one allocation instead of doublings.
  out.reserve(out.size() + graph.TextBytes() + 16 * static_cast<std::size_t>(graph.ObjectCount()) + 64);
  // A new session for each call restarts ids at 1 and forgets earlier metadata and libraries, so
  // each graph stands on its own.
  WriteSession(graph, out).Run();
}

}  // namespace engine::nrbf
