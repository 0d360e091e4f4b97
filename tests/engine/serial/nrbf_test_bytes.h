/*
 * Test streams are spelled as a chain of calls: the builder appends to one string and returns
 * itself, so call order is byte order. The builder checks nothing, so ids, counts and lengths go
 * out as given and a test can also write a malformed stream. After a class record the caller must
 * append the member values in declared order. The schema functions describe matching class shapes
 * for the reader, so names and member types must agree on both sides. Helpers that refer to the
 * game's classes from inside a member list use library id 2, so their streams need Library(2)
 * first.
 */
#pragma once
// Hand-made binary object-graph files for the reader's tests: a byte builder with one call per record, the
// progress-like allow-lists the fixtures need, and fixture loading.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf/collections.h"
#include "engine/serial/nrbf/records.h"
#include "engine/serial/nrbf/schema.h"

namespace nrbf_test {

using namespace engine::nrbf;

// Library() writes this text by default and the schemas below are built with it, so stream and
// allow-list name the same assembly.
inline constexpr std::string_view kLib = "Brindlefox, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Binary mode keeps line-ending bytes inside a fixture untouched on platforms that translate text.
// An unopened file throws, so a missing fixture can't pass for an empty stream.
inline std::string Fixture(const std::string& name) {
  const std::string path = std::string(BRINDLEFOX_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The list's class name comes from the engine's own naming function, with the element qualified by
// kLib, so hand-made streams follow the same spelling as the code under test.
inline std::string ListName(std::string_view element) {
  return CollectionClassName(CollectionKind::List, TypeRef::Class(std::string(element), std::string(kLib)));
}

// A member as a class record declares it.
struct Member {
  std::string name;
  BinaryType type = BinaryType::Primitive;
  // Reaches the stream just for Primitive and PrimitiveArray members, where it is the value type
  // or the element type.
  PrimitiveType primitive = PrimitiveType::None;
  // Written for SystemClass and Class members; the library id follows it for Class alone.
  std::string class_name;
  std::int32_t library = 0;
};
inline Member Prim(std::string name, PrimitiveType p) { return {std::move(name), BinaryType::Primitive, p, {}, 0}; }
inline Member Str(std::string name) { return {std::move(name), BinaryType::String, PrimitiveType::None, {}, 0}; }
inline Member Sys(std::string name, std::string cls) { return {std::move(name), BinaryType::SystemClass, PrimitiveType::None, std::move(cls), 0}; }
// For types whose extra information is nothing or a primitive code. The class name stays empty
// here, so use Sys or Cls for members that need one.
inline Member Typed(std::string name, BinaryType type, PrimitiveType p = PrimitiveType::None) {
  return {std::move(name), type, p, {}, 0};
}
inline Member Cls(std::string name, std::string cls, std::int32_t lib) {
  return {std::move(name), BinaryType::Class, PrimitiveType::None, std::move(cls), lib};
}

class Bytes {
 public:
  std::size_t size() const { return b_.size(); }
  const std::string& str() const { return b_; }
  // The view points into the builder's own buffer, so a later append or the builder's end can
  // leave it dangling.
  operator std::string_view() const { return b_; }

  Bytes& U8(std::uint8_t v) { b_.push_back(static_cast<char>(v)); return *this; }
  Bytes& Rec(RecordType t) { return U8(static_cast<std::uint8_t>(t)); }
  Bytes& I32(std::int32_t v) {
    // Low byte first: 307 is 0x133 and goes out as 33 01 00 00. The cast to unsigned keeps the
    // shift of a negative value well defined, so -1 becomes four FF bytes.
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& F32(float f) {
    std::uint32_t bits;
    // Copies the bit pattern rather than converting the number: 1.0f is 0x3F800000 and is written
    // as 00 00 80 3F.
    std::memcpy(&bits, &f, 4);
    return I32(static_cast<std::int32_t>(bits));
  }
  // The length prefix counts bytes, not characters, so non-ASCII text must already be encoded as
  // the stream wants it.
  Bytes& Text(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      // Seven bits per byte, low group first, with the top bit meaning more follow. A length of
      // 300 gives AC 02: 300 & 0x7F is 0x2C, plus 0x80, and then 300 >> 7 is 2. The loop tests at
      // the end so that an empty string still writes its single 0.
      U8(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
      n >>= 7;
    } while (n != 0);
    b_.append(s);
    return *this;
  }
  Bytes& Raw(std::string_view s) { b_.append(s); return *this; }

  // After the root id come the header id -1 and the format version, major 1 and minor 0, for 17
  // bytes in total.
  Bytes& Header(std::int32_t root = 1) { return Rec(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0); }
  Bytes& Library(std::int32_t id, std::string_view name = kLib) { return Rec(RecordType::BinaryLibrary).I32(id).Text(name); }
  Bytes& End() { return Rec(RecordType::MessageEnd); }
  Bytes& Null() { return Rec(RecordType::ObjectNull); }
  // The id may belong to an object written further on; ProgressList relies on such forward
  // references.
  Bytes& Ref(std::int32_t id) { return Rec(RecordType::MemberReference).I32(id); }
  Bytes& String(std::int32_t id, std::string_view s) { return Rec(RecordType::BinaryObjectString).I32(id).Text(s); }
  // The count is one byte, so a run longer than 255 needs Nulls.
  Bytes& Nulls256(std::uint8_t n) { return Rec(RecordType::ObjectNullMultiple256).U8(n); }
  Bytes& Nulls(std::int32_t n) { return Rec(RecordType::ObjectNullMultiple).I32(n); }
  // Takes its layout from the class record of the object with id `metadata`, so just the member
  // values follow.
  Bytes& ClassWithId(std::int32_t id, std::int32_t metadata) { return Rec(RecordType::ClassWithId).I32(id).I32(metadata); }

  // ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes when library < 0.
  Bytes& Class(std::int32_t id, std::string_view name, std::int32_t library, const std::vector<Member>& members) {
    Rec(library < 0 ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    I32(id).Text(name).I32(static_cast<std::int32_t>(members.size()));
    // The format stores members by column: the names, then the type bytes, then the extra
    // information. Merging these loops would interleave the columns and break the record.
    for (const Member& m : members) Text(m.name);
    for (const Member& m : members) U8(static_cast<std::uint8_t>(m.type));
    for (const Member& m : members) {
      // Types that match none of these tests, such as String, add no bytes here, so the reader
      // must derive the column's layout from the type bytes.
      if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) U8(static_cast<std::uint8_t>(m.primitive));
      if (m.type == BinaryType::SystemClass) Text(m.class_name);
      if (m.type == BinaryType::Class) Text(m.class_name).I32(m.library);
    }
    // The class's own library id comes last, after the member information, and a system class has
    // none. An id of 0 still counts as a library.
    if (library >= 0) I32(library);
    return *this;
  }
  // ClassWithMembers, or SystemClassWithMembers when library < 0: names only, the reader knows the types.
  Bytes& UntypedClass(std::int32_t id, std::string_view name, std::int32_t library, const std::vector<std::string>& names) {
    Rec(library < 0 ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
    I32(id).Text(name).I32(static_cast<std::int32_t>(names.size()));
    for (const std::string& n : names) Text(n);
    if (library >= 0) I32(library);
    return *this;
  }
  // A single-dimension BinaryArray of class elements; `offset` writes the SingleOffset form with bound 0.
  Bytes& ClassArray(std::int32_t id, std::int32_t length, std::string_view element, std::int32_t library, bool offset = false) {
    // The 1 is the rank, so one length follows. A lower bound, when present, sits between the
    // length and the element type.
    Rec(RecordType::BinaryArray).I32(id).U8(offset ? 3 : 0).I32(1).I32(length);
    if (offset) I32(0);
    return U8(static_cast<std::uint8_t>(BinaryType::Class)).Text(element).I32(library);
  }
  // The caller then appends records covering `length` elements; a null run covers as many as its
  // count.
  Bytes& ObjectArray(std::int32_t id, std::int32_t length) { return Rec(RecordType::ArraySingleObject).I32(id).I32(length); }
  // Elements follow as bare values, such as I32 or F32, with no record byte in front.
  Bytes& PrimitiveArray(std::int32_t id, std::int32_t length, PrimitiveType p) {
    return Rec(RecordType::ArraySinglePrimitive).I32(id).I32(length).U8(static_cast<std::uint8_t>(p));
  }

  // The three List`1 records of a progress root, each SystemClassWithMembersAndTypes over a typed array.
  Bytes& ProgressList(std::int32_t id, std::string_view element, std::int32_t items_id, std::int32_t size) {
    Class(id, ListName(element), -1,
          {Cls("_items", std::string(element) + "[]", 2), Prim("_size", PrimitiveType::Int32), Prim("_version", PrimitiveType::Int32)});
    // The member values in declared order: the array by reference, then two bare Int32s. The size
    // also serves as the version, so a list of 3 items ends with 3, 3.
    return Ref(items_id).I32(size).I32(size);
  }

 private:
  std::string b_;
};

inline std::vector<Member> ProgressRootMembers() {
  return {Prim("coins", PrimitiveType::Int32), Prim("counter", PrimitiveType::Int32), Sys("namedCounts", ListName("NamedCount")),
          Sys("itemStates", ListName("ItemState")), Sys("levelResults", ListName("LevelResult"))};
}

// Root 1 with three empty lists (ids 3-5 over arrays 6-8); `tail` records go before the MessageEnd.
inline Bytes EmptyProgress() {
  Bytes b;
  // The values follow ProgressRootMembers: coins 5, counter 0, then the three lists by forward
  // reference.
  b.Header().Library(2).Class(1, "PlayerProgressData", 2, ProgressRootMembers()).I32(5).I32(0).Ref(3).Ref(4).Ref(5);
  b.ProgressList(3, "NamedCount", 6, 0).ProgressList(4, "ItemState", 7, 0).ProgressList(5, "LevelResult", 8, 0);
  // Length 0 means no element records follow, so the next array can start at once.
  b.ClassArray(6, 0, "NamedCount", 2).ClassArray(7, 0, "ItemState", 2).ClassArray(8, 0, "LevelResult", 2);
  // The stream is still open: the caller appends any further records and then End().
  return b;
}

inline Schema ProgressLikeSchema() {
  const FieldType text = FieldType::Text();
  const FieldType int32 = FieldType::Of(PrimitiveType::Int32);
  const FieldType boolean = FieldType::Of(PrimitiveType::Boolean);
  Schema s{std::string(kLib)};
  s.AddClass("NamedCount", {{"name", text}, {"count", int32}});
  s.AddClass("ItemState", {{"id", text}, {"unlocked", boolean}});
  s.AddClass("LevelResult",
             {{"levelId", text}, {"bestTime", FieldType::Of(PrimitiveType::Single)}, {"noFail", boolean}, {"completed", boolean}});
  // The same five members in the same order as ProgressRootMembers; change both together.
  s.AddClass("PlayerProgressData", {{"coins", int32},
                                    {"counter", int32},
                                    {"namedCounts", FieldType::ListOf(FieldType::Class("NamedCount"))},
                                    {"itemStates", FieldType::ListOf(FieldType::Class("ItemState"))},
                                    {"levelResults", FieldType::ListOf(FieldType::Class("LevelResult"))}});
  return s;
}

// The mission file's records: every mission kind holds its own members, then the shared base members.
inline Schema MissionSchema() {
  const FieldType int32 = FieldType::Of(PrimitiveType::Int32);
  const FieldType boolean = FieldType::Of(PrimitiveType::Boolean);
  const FieldType single = FieldType::Of(PrimitiveType::Single);
  Schema s{std::string(kLib)};
  s.AddClass("ItemState", {{"id", FieldType::Text()}, {"unlocked", boolean}});
  s.AddClass("Reward", {{"amount", int32}, {"item", FieldType::Class("ItemState")}});
  // The first list holds the shared members and the second each kind's own. QuickRunMission thus
  // has nine: its three, then the six shared.
  s.AddDerivedClasses("Mission",
                      {{"kind", int32},
                       {"done", boolean},
                       {"reward", FieldType::Class("Reward")},
                       {"startTime", FieldType::Of(PrimitiveType::DateTime)},
                       {"expiryTime", FieldType::Of(PrimitiveType::DateTime)},
                       {"rewardClaimed", boolean}},
                      {{"PickupCountMission", {{"target", int32}, {"count", int32}}},
                       {"ScoreSumMission", {{"target", int32}, {"count", int32}}},
                       {"QuickRunMission", {{"duration", single}, {"runStart", single}, {"runEnd", single}}},
                       {"CleanRunMission", {{"failed", boolean}}},
                       {"CleanStreakMission", {{"target", int32}, {"failed", boolean}, {"count", int32}}},
                       {"TakedownBurstMission",
                        {{"target", int32}, {"window", single}, {"count", int32}, {"hitTimes", FieldType::QueueOf(single)}}},
                       {"TakedownStreakMission", {{"target", int32}, {"count", int32}, {"failed", boolean}}}});
  s.AddClass("MissionSaveData", {{"missions", FieldType::ListOf(FieldType::Class("Mission"))},
                                 {"slotMission1", FieldType::Class("Mission")},
                                 {"slotMission2", FieldType::Class("Mission")},
                                 {"weeklyMission", FieldType::Class("Mission")}});
  return s;
}

// A class that can hold itself, to reach cycles and depth that the game's records cannot express.
inline Schema NodeSchema() {
  Schema s{std::string(kLib)};
  s.AddClass("Node", {{"value", FieldType::Of(PrimitiveType::Int32)}, {"next", FieldType::Class("Node")}});
  return s;
}
// Mirrors the Node entry in NodeSchema. After a class record with these members come a bare Int32
// for `value` and a record for `next`, such as Null() or Ref().
inline std::vector<Member> NodeMembers() { return {Prim("value", PrimitiveType::Int32), Cls("next", "Node", 2)}; }

}  // namespace nrbf_test
