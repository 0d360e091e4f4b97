/*
 * Feeds the Reader byte streams of the .NET binary formatter format and checks the Graph it builds
 * or the error it throws. Good input comes from fixture files and from streams composed record by
 * record with the Bytes helper. Malformed input comes from a table of cases that name the expected
 * message and, where given, the byte offset. A last group checks that the memory charged during a
 * read stays within a budget set by the input's size. The readers differ by their schema, which
 * lists the classes and members a stream may contain.
 */
#include "engine/serial/nrbf/reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/clr/exceptions.h"
#include "engine/serial/nrbf/collections.h"
#include "engine/serial/nrbf/writer.h"
#include "nrbf_test_bytes.h"

using namespace nrbf_test;

namespace {

// Built on first use and kept for the whole run; the malformed cases store pointers to two of
// these readers, so they must not be temporaries.
const Reader& ProgressReader() {
  static const Reader reader(ProgressLikeSchema());
  return reader;
}
const Reader& MissionReader() {
  static const Reader reader(MissionSchema());
  return reader;
}
const Reader& NodeReader() {
  static const Reader reader(NodeSchema());
  return reader;
}

Handle Obj(const Graph& g, Handle h, std::string_view member) { return g.Member(h, member).AsObject(); }
std::string Text(const Graph& g, Handle h, std::string_view member) { return std::string(g.StringOf(Obj(g, h, member))); }

}  // namespace

TEST(NrbfReader, ReadsTheFormattersProgressFiles) {
  const Graph sample = ProgressReader().Read(Fixture("progress-sample.bin"));
  const Handle root = sample.root();
  EXPECT_EQ(sample.ClassOf(root).name, "PlayerProgressData");
  EXPECT_EQ(sample.Member(root, "coins").AsInt32(), 1530);
  EXPECT_EQ(sample.Member(root, "counter").AsInt32(), 7);
  const auto items = ListItems(sample, Obj(sample, root, "itemStates"));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(Text(sample, items[2].AsObject(), "id"), "sch\u00e4rpe \u2605");
  EXPECT_TRUE(sample.Member(items[2].AsObject(), "unlocked").AsBoolean());
  const auto levels = ListItems(sample, Obj(sample, root, "levelResults"));
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(Text(sample, levels[2].AsObject(), "levelId"), "");
  // A Single travels as its four bytes, so exact equality with 0.1f is right here.
  EXPECT_EQ(sample.Member(levels[2].AsObject(), "bestTime").AsSingle(), 0.1f);
  // The list arrays are padded past _size with nulls.
  EXPECT_EQ(sample.LengthOf(Obj(sample, Obj(sample, root, "levelResults"), "_items")), 4);

  const Graph shared = ProgressReader().Read(Fixture("progress-shared.bin"));
  const auto shared_items = ListItems(shared, Obj(shared, shared.root(), "itemStates"));
  ASSERT_EQ(shared_items.size(), 5u);
  EXPECT_EQ(shared_items[3].AsObject(), shared_items[4].AsObject()) << "the object listed twice stays one object";

  const Graph empty = ProgressReader().Read(Fixture("progress-empty.bin"));
  EXPECT_TRUE(ListItems(empty, Obj(empty, empty.root(), "namedCounts")).empty());
}

TEST(NrbfReader, ReadsTheMissionFileWithPolymorphicSlots) {
  const Graph g = MissionReader().Read(Fixture("missions-sample.bin"));
  const Handle root = g.root();
  EXPECT_TRUE(ListItems(g, Obj(g, root, "missions")).empty());

  const Handle slot1 = Obj(g, root, "slotMission1");
  EXPECT_EQ(g.ClassOf(slot1).name, "PickupCountMission");
  EXPECT_EQ(g.Member(slot1, "kind").AsInt32(), 12);
  EXPECT_EQ(g.Member(slot1, "target").AsInt32(), 25);
  EXPECT_EQ(g.Member(Obj(g, slot1, "reward"), "amount").AsInt32(), 150);
  EXPECT_TRUE(g.Member(Obj(g, slot1, "reward"), "item").IsNull());

  const Handle slot2 = Obj(g, root, "slotMission2");
  EXPECT_EQ(g.ClassOf(slot2).name, "CleanStreakMission");
  EXPECT_TRUE(g.Member(slot2, "done").AsBoolean());
  EXPECT_TRUE(g.Member(slot2, "rewardClaimed").AsBoolean());

  const Handle weekly = Obj(g, root, "weeklyMission");
  EXPECT_EQ(g.ClassOf(weekly).name, "TakedownBurstMission");
  EXPECT_EQ(g.Member(weekly, "kind").AsInt32(), 14);
  // The raw 64-bit value holds both the tick count and the kind, which the two helpers take apart.
  const std::int64_t start = g.Member(weekly, "startTime").AsDateTime();
  EXPECT_EQ(DateTimeTicks(start), 639328032000000000);
  EXPECT_EQ(DateTimeKind(start), 2) << "Local";
  // The difference to the start is 6048000000000 ticks of 100 ns, that is 604800 seconds or 7
  // days.
  EXPECT_EQ(DateTimeTicks(g.Member(weekly, "expiryTime").AsDateTime()), 639334080000000000);
  const Handle reward = Obj(g, weekly, "reward");
  EXPECT_EQ(g.Member(reward, "amount").AsInt32(), 1000);
  EXPECT_EQ(Text(g, Obj(g, reward, "item"), "id"), "costume_owl");
  const std::vector<Value> hits = QueueItems(g, Obj(g, weekly, "hitTimes"));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].AsSingle(), 12.5f);
  EXPECT_EQ(hits[1].AsSingle(), 15.25f);

  const Graph empty = MissionReader().Read(Fixture("missions-empty.bin"));
  for (const char* slot : {"slotMission1", "slotMission2", "weeklyMission"})
    EXPECT_TRUE(empty.Member(empty.root(), slot).IsNull()) << slot;
}

// Shapes other formatters (or other settings) produce: member order of their own, records without type
// information, object arrays, inline records, forward references, metadata reuse, an offset array form.
TEST(NrbfReader, AcceptsTheOtherShapesOfTheFormat) {
  Bytes b;
  b.Header().Library(2);
  // Values follow the order in which this record declares its members, not the schema's:
  // itemStates is object 4, counter 7, levelResults object 5, coins 1530, namedCounts null.
  b.Class(1, "PlayerProgressData", 2,
          {Sys("itemStates", ListName("ItemState")), Prim("counter", PrimitiveType::Int32),
           Sys("levelResults", ListName("LevelResult")), Prim("coins", PrimitiveType::Int32),
           Sys("namedCounts", ListName("NamedCount"))})
      .Ref(4).I32(7).Ref(5).I32(1530).Null();
  // This record carries member names but no types, so the reader has to know from the class that
  // _items is a reference and the other two are integers.
  b.UntypedClass(4, ListName("ItemState"), -1, {"_size", "_items", "_version"}).I32(3).Ref(6).I32(9);
  b.Class(5, ListName("LevelResult"), -1,
          {Typed("_items", BinaryType::ObjectArray), Prim("_size", PrimitiveType::Int32), Prim("_version", PrimitiveType::Int32)})
      .Ref(7).I32(0).I32(0);
  // The four slots are filled by object 8, which comes later, the inline object 9, object 9 again
  // and a null; the library record in between takes no slot.
  b.ObjectArray(6, 4).Ref(8);                 // a forward reference
  b.Library(3, "Other, Version=1.0.0.0");     // libraries may sit between elements
  b.Class(9, "ItemState", 2, {Prim("unlocked", PrimitiveType::Boolean), Str("id")}).U8(1).String(10, "a");
  b.Ref(9).Null();                            // the same object twice, then padding
  b.ClassArray(7, 0, "LevelResult", 2, /*offset=*/true);
  b.ClassWithId(8, 9).U8(0).Ref(10);          // metadata reuse; the same string object twice
  b.End();

  const Graph g = ProgressReader().Read(b);
  const Handle root = g.root();
  EXPECT_EQ(g.Member(root, "coins").AsInt32(), 1530);
  EXPECT_EQ(g.Member(root, "counter").AsInt32(), 7);
  EXPECT_TRUE(g.Member(root, "namedCounts").IsNull());
  EXPECT_EQ(g.ClassOf(root).members[0].name, "coins") << "members are stored in the schema's order";
  const auto items = ListItems(g, Obj(g, root, "itemStates"));
  ASSERT_EQ(items.size(), 3u);
  // items[0] is object 8, the last one in the stream, so this also shows that the forward
  // reference was resolved.
  EXPECT_FALSE(g.Member(items[0].AsObject(), "unlocked").AsBoolean());
  EXPECT_TRUE(g.Member(items[1].AsObject(), "unlocked").AsBoolean());
  EXPECT_EQ(items[1].AsObject(), items[2].AsObject());
  EXPECT_EQ(Obj(g, items[0].AsObject(), "id"), Obj(g, items[1].AsObject(), "id"));
  EXPECT_EQ(Text(g, items[0].AsObject(), "id"), "a");
  EXPECT_TRUE(ListItems(g, Obj(g, root, "levelResults")).empty());
}

// Collections of texts and primitives: ArraySingleString, a typed BinaryArray of raw floats, a Queue
// whose items wrap around the end of its array; and a record of a new class written inside another.
TEST(NrbfReader, ReadsCollectionsOfTextsAndPrimitives) {
  Schema schema{std::string(kLib)};
  schema.AddClass("Mark", {});
  schema.AddClass("Bag", {{"names", FieldType::ListOf(FieldType::Text())},
                          {"times", FieldType::QueueOf(FieldType::Of(PrimitiveType::Single))},
                          {"mark", FieldType::Class("Mark")}});
  const Reader reader(schema);
  const std::string list_name = CollectionClassName(CollectionKind::List, TypeRef::String());
  const std::string queue_name = CollectionClassName(CollectionKind::Queue, TypeRef::Primitive(PrimitiveType::Single));

  Bytes b;
  // The queue's class belongs to a library of its own, id 3, while the list below uses -1 for a
  // class that names no library.
  b.Header().Library(2).Library(3, kSystemLibrary);
  b.Class(1, "Bag", 2, {Sys("names", list_name), Cls("mark", "Mark", 2), Cls("times", queue_name, 3)}).Ref(4);
  // The Mark record is written in place as the value of mark. It has no members, so it ends at
  // once and the reference that follows is already the times member of Bag.
  b.Class(9, "Mark", 2, {}).Ref(5);
  b.Class(4, list_name, -1, {Typed("_items", BinaryType::StringArray), Prim("_size", PrimitiveType::Int32), Prim("_version", PrimitiveType::Int32)})
      .Ref(6).I32(3).I32(3);
  // Head 2, tail 1 and size 3 in an array of 4: the items are slots 2, 3 and 0. With the floats 3,
  // 0, 1, 2 below that reads 1, 2, 3, and slot 1 is unused.
  b.Class(5, queue_name, 3,
          {Typed("_array", BinaryType::PrimitiveArray, PrimitiveType::Single), Prim("_head", PrimitiveType::Int32),
           Prim("_tail", PrimitiveType::Int32), Prim("_size", PrimitiveType::Int32), Prim("_version", PrimitiveType::Int32)})
      .Ref(7).I32(2).I32(1).I32(3).I32(5);
  // Four slots for a list of 3: "x", null, "x" again by reference, and one null as padding past
  // _size.
  b.Rec(RecordType::ArraySingleString).I32(6).I32(4).String(8, "x").Null().Ref(8).Null();
  // The bytes after the id are the array type, rank 1, length 4, and the element type with its
  // primitive kind; the floats follow raw, with no record of their own.
  b.Rec(RecordType::BinaryArray).I32(7).U8(0).I32(1).I32(4).U8(0).U8(static_cast<std::uint8_t>(PrimitiveType::Single));
  b.F32(3).F32(0).F32(1).F32(2);
  b.End();

  const Graph g = reader.Read(b);
  const auto names = ListItems(g, Obj(g, g.root(), "names"));
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(g.StringOf(names[0].AsObject()), "x");
  EXPECT_TRUE(names[1].IsNull());
  EXPECT_EQ(names[2].AsObject(), names[0].AsObject());
  const std::vector<Value> times = QueueItems(g, Obj(g, g.root(), "times"));
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[0].AsSingle(), 1.0f);
  EXPECT_EQ(times[1].AsSingle(), 2.0f);
  EXPECT_EQ(times[2].AsSingle(), 3.0f) << "the queue wraps from the end of its array to the start";
  EXPECT_EQ(g.ClassOf(Obj(g, g.root(), "mark")).name, "Mark");
}

namespace {

struct HostileCase {
  std::string name;
  std::string bytes;
  const Reader* reader;
  std::string fragment;                     // the message must contain it (empty: any message)
  std::optional<std::size_t> offset;        // the message must name this byte offset
  bool may_succeed = false;                 // bit flips: a read that works is fine too
};

// Builds a chain of Node records, either written inside one another or written side by side and
// linked by references. The start of record 65 is reported because that is the first one beyond
// the 64 levels allowed; with a smaller depth the out value is left as it was.
Bytes Nested(int depth, bool inline_records, std::size_t& offset_of_65th) {
  Bytes b;
  b.Header().Library(2);
  for (int i = 1; i <= depth; ++i) {
    if (i == 65) offset_of_65th = b.size();
    if (i == 1) {
      b.Class(1, "Node", 2, NodeMembers());
    } else {
      b.ClassWithId(i, 1);
    }
    b.I32(i);
    // In the inline form nothing is written here: the next turn's record is itself the value of
    // the link, and the null after the loop ends the innermost one.
    if (!inline_records) {
      if (i < depth) b.Ref(i + 1); else b.Null();
    }
  }
  if (inline_records) b.Null();
  return b.End();
}

std::vector<HostileCase> HostileCases() {
  const std::string sample = Fixture("progress-sample.bin");
  const Reader* progress = &ProgressReader();
  const Reader* node = &NodeReader();
  std::vector<HostileCase> cases;

  // All proper prefixes, from no bytes to one byte short of the whole file, must fail; the text of
  // the error is left open.
  for (std::size_t n = 0; n < sample.size(); ++n)
    cases.push_back({"truncated to " + std::to_string(n) + " bytes", sample.substr(0, n), progress, "", std::nullopt});
  for (std::size_t at = 0; at < sample.size(); ++at) {
    std::string flipped = sample;
    // Flips one bit in each byte and cycles through the 8 bit positions. A flip may just change a
    // value, so a successful read is accepted.
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
    cases.push_back({"bit " + std::to_string(at % 8) + " flipped at " + std::to_string(at), flipped, progress, "",
                     std::nullopt, true});
  }

  {
    Bytes b;
    // The header takes 17 bytes and the record type and id another 5, which puts the length prefix
    // at offset 22. It decodes to 2^31-1 with 3 bytes of text behind it.
    b.Header().Rec(RecordType::BinaryObjectString).I32(1).Raw("\xFF\xFF\xFF\xFF\x07").Raw("abc");
    cases.push_back({"string of 2^31-1 bytes", b.str(), progress, "length 2147483647 of a string exceeds", 22});
  }
  {
    Bytes b;
    b.Header().Library(2);
    // Record type (1 byte), id (4), array type (1) and rank (4) come first, so the length starts
    // 10 bytes in.
    const std::size_t length_at = b.size() + 10;
    b.ClassArray(1, 0x7FFFFFFF, "NamedCount", 2).End();
    cases.push_back({"array of 2^31-1 elements", b.str(), progress, "array length 2147483647 exceeds", length_at});
  }
  {
    Bytes b;
    b.Header().Library(2);
    // 5 bytes of record type and id, then the 18-letter name with its one-byte length prefix, 19
    // together.
    const std::size_t count_at = b.size() + 5 + 19;
    b.Rec(RecordType::ClassWithMembersAndTypes).I32(1).Text("PlayerProgressData").I32(0x7FFFFFFF);
    cases.push_back({"member count of 2^31-1", b.str(), progress, "member count 2147483647 exceeds", count_at});
  }
  {
    Bytes b = EmptyProgress();
    b.ObjectArray(9, 2).Nulls(1000000).End();
    cases.push_back({"null run longer than its array", b.str(), progress, "a run of", std::nullopt});
  }
  {
    Bytes b;
    // The class record starts at offset 88, after the 17-byte header and 71 bytes of library
    // record. The cases here that expect 88 therefore name the start of that record and not the
    // value at fault.
    b.Header().Library(2).Class(1, "PlayerProgressData", 2, ProgressRootMembers()).I32(0).I32(0).Ref(1).Null().Null().End();
    cases.push_back({"progress root holding itself", b.str(), progress,
                     "member PlayerProgressData.namedCounts holds PlayerProgressData, expected List`1[NamedCount]", 88});
  }
  {
    Bytes b;
    b.Header().Library(2).Class(1, "Node", 2, NodeMembers()).I32(1).Ref(1).End();
    cases.push_back({"self-referencing object", b.str(), node, "refers to itself", 88});
  }
  {
    Bytes b;
    // Object 1 links to 2 and object 2 links back to 1, so neither refers to itself and the loop
    // has to be found by following references.
    b.Header().Library(2).Class(1, "Node", 2, NodeMembers()).I32(1).Ref(2).ClassWithId(2, 1).I32(2).Ref(1).End();
    cases.push_back({"two objects holding each other", b.str(), node, "reference cycles are not supported", std::nullopt});
  }
  {
    std::size_t at = 0;
    // Inline records nest in the stream itself, so the error can name the exact offset of the
    // 65th.
    const Bytes b = Nested(10000, true, at);
    cases.push_back({"10,000 nested records", b.str(), node, "records nested deeper than 64 levels", at});
  }
  {
    std::size_t at = 0;
    // The same chain by reference has no nested records; here the depth is that of the object
    // graph, hence the other message.
    const Bytes b = Nested(10000, false, at);
    cases.push_back({"a chain of 10,000 references", b.str(), node, "object graph is nested deeper than 64 levels", std::nullopt});
  }
  {
    Bytes b;
    b.Header().Library(2).Class(1, "Evil", 2, {}).End();
    cases.push_back({"unknown class name", b.str(), progress, "class 'Evil' from library 'Brindlefox", 88});
  }
  {
    Bytes b;
    b.Header().Class(1, "System.Diagnostics.Process", -1, {}).End();
    cases.push_back({"class library class outside the list", b.str(), progress,
                     "class 'System.Diagnostics.Process' from the class library is not allowed", 17});
  }
  {
    Bytes b;
    // List itself is an accepted collection, but its element class is not in the schema, and that
    // is enough to refuse it.
    b.Header().Library(2).Class(1, ListName("Evil"), -1,
                                {Cls("_items", "Evil[]", 2), Prim("_size", PrimitiveType::Int32), Prim("_version", PrimitiveType::Int32)});
    cases.push_back({"list of a class outside the list", b.str(), progress, "is not allowed", 88});
  }
  for (std::uint8_t type : {21, 22}) {
    Bytes b;
    b.Header().U8(type).I32(0);
    cases.push_back({"method record " + std::to_string(type), b.str(), progress,
                     "records (remote method calls) are not supported", 17});
  }
  {
    Bytes b;
    b.Header().U8(32);
    cases.push_back({"unknown record type", b.str(), progress, "unknown record type 32", 17});
  }
  {
    Bytes b = EmptyProgress();
    const std::size_t at = b.size();
    b.String(6, "again").End();
    cases.push_back({"duplicate object id", b.str(), progress, "duplicate object id 6", at});
  }
  {
    Bytes b;
    b.Header().Library(2).Class(1, "PlayerProgressData", 2, ProgressRootMembers()).I32(0).I32(0);
    // The offset is that of the reference record, although that 42 is missing can be known no
    // earlier than the end of the data.
    const std::size_t at = b.size();
    b.Ref(42).Null().Null().End();
    cases.push_back({"dangling reference", b.str(), progress, "reference to object id 42, which the data never defines", at});
  }
  {
    Bytes b;
    // The root id is the first field of the header, right after the one-byte record type, hence
    // offset 1.
    b.Header(77).Library(2).Class(1, "PlayerProgressData", 2, ProgressRootMembers()).I32(0).I32(0).Null().Null().Null().End();
    cases.push_back({"root id that names nothing", b.str(), progress, "root object id 77", 1});
  }
  {
    Bytes b;
    // The major version follows the record type and two 4-byte ids: 1 + 4 + 4 = 9.
    b.Rec(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End();
    cases.push_back({"format version 2.0", b.str(), progress, "unsupported format version 2.0", 9});
  }
  cases.push_back({"not a header first", std::string("\x0C\x02\x00\x00\x00", 5), progress, "does not start with a SerializedStreamHeader", 0});
  cases.push_back({"no bytes at all", "", progress, "unexpected end of data", 0});
  {
    Bytes b = EmptyProgress();
    b.End();
    const std::size_t at = b.size();
    b.U8(0);
    cases.push_back({"data after the end", b.str(), progress, "after the MessageEnd record", at});
  }
  {
    Bytes b;
    std::vector<Member> members = ProgressRootMembers();
    // The mismatch lies in the declared type, so it is reported at the class record and not at the
    // value.
    members[0] = Str("coins");
    b.Header().Library(2).Class(1, "PlayerProgressData", 2, members).Null().I32(0).Null().Null().Null().End();
    cases.push_back({"member of another type", b.str(), progress,
                     "member PlayerProgressData.coins is declared System.String in the data, expected System.Int32", 88});
  }
  {
    Bytes b;
    // One member list is changed step by step for three streams, so the order matters: a name not
    // in the schema, then counter a second time, then coins again with the last member dropped.
    // The streams stop after the class description because that alone must be refused.
    std::vector<Member> members = ProgressRootMembers();
    members[0].name = "gems";
    b.Header().Library(2).Class(1, "PlayerProgressData", 2, members);
    cases.push_back({"member outside the list", b.str(), progress, "class PlayerProgressData has no member 'gems'", 88});
    members[0].name = "counter";
    Bytes twice;
    twice.Header().Library(2).Class(1, "PlayerProgressData", 2, members);
    cases.push_back({"member listed twice", twice.str(), progress, "lists member 'counter' twice", 88});
    members.pop_back();
    members[0].name = "coins";
    Bytes fewer;
    fewer.Header().Library(2).Class(1, "PlayerProgressData", 2, members);
    cases.push_back({"member missing", fewer.str(), progress, "has 4 member(s) in the data, expected 5", 88});
  }
  {
    Bytes b;
    b.Header().Library(2).Class(1, "PlayerProgressData", 2, ProgressRootMembers()).I32(0).I32(0).Ref(3).Null().Null();
    // The list claims 5 items while its array, object 6, has none; reading items by _size would
    // run past the array.
    b.ProgressList(3, "NamedCount", 6, 5).ClassArray(6, 0, "NamedCount", 2).End();
    cases.push_back({"list size beyond its array", b.str(), progress, "List _size 5 lies outside its array of 0", std::nullopt});
  }
  {
    Bytes b;
    b.Header().Library(2).Class(1, "NamedCount", 2, {Str("name"), Prim("count", PrimitiveType::Decimal)});
    cases.push_back({"Decimal member", b.str(), progress, "Decimal values are not supported", std::nullopt});
  }
  {
    Bytes b;
    b.Header().ClassWithId(1, 50).End();
    cases.push_back({"metadata of an unknown object", b.str(), progress, "ClassWithId refers to the class of object id 50", 17});
  }
  {
    Bytes b;
    b.Header().Class(1, "NamedCount", 9, {Str("name"), Prim("count", PrimitiveType::Int32)});
    cases.push_back({"library never declared", b.str(), progress, "library id 9 has no BinaryLibrary record", std::nullopt});
  }
  {
    Bytes b;
    // Array type 2 with rank 2 and lengths 1 and 1. The array type is the byte after the record
    // type and the id, 17 + 5 = 22.
    b.Header().Rec(RecordType::BinaryArray).I32(1).U8(2).I32(2).I32(1).I32(1).U8(2);
    cases.push_back({"two-dimensional array", b.str(), progress, "multi-dimensional arrays are not supported", 22});
  }
  {
    Bytes b;
    b.Header().Library(2).Class(1, "PlayerProgressData", 2, ProgressRootMembers()).I32(0).I32(0);
    // A run of nulls stands for several array slots, so it has no meaning as the value of one
    // member.
    const std::size_t at = b.size();
    b.Nulls256(3).End();
    cases.push_back({"null run as a member", b.str(), progress, "unexpected ObjectNullMultiple256 record outside an array", at});
  }
  {
    Bytes b;
    b.Header().Library(2).Class(1, "PlayerProgressData", 2, ProgressRootMembers()).I32(0).I32(0);
    b.Rec(RecordType::MemberPrimitiveTyped).U8(8).I32(5).Null().Null().End();
    cases.push_back({"primitive where a list belongs", b.str(), progress, "namedCounts holds System.Int32", std::nullopt});
  }
  {
    Bytes b;
    b.Header().Library(2).Class(1, "PlayerProgressData", 2, ProgressRootMembers()).I32(0).I32(0).Null().Ref(4).Null();
    // The array declares ItemState and its one slot is then filled by a NamedCount record, so the
    // check has to look at the element's actual class.
    b.ProgressList(4, "ItemState", 7, 1).ClassArray(7, 1, "ItemState", 2);
    b.Class(8, "NamedCount", 2, {Str("name"), Prim("count", PrimitiveType::Int32)}).Null().I32(1).End();
    cases.push_back({"list element of another class", b.str(), progress, "element 0 of array ItemState[] holds NamedCount",
                     std::nullopt});
  }
  {
    Bytes b;
    b.Header().Library(2);
    const std::size_t at = b.size();
    // The expected offset, at + 1, skips the record type byte and so points at the repeated id.
    b.Library(2, "again").End();
    cases.push_back({"duplicate library id", b.str(), progress, "duplicate library id 2", at + 1});
  }
  {
    Bytes b;
    b.Header().String(0, "zero").End();
    cases.push_back({"object id 0", b.str(), progress, "object id 0 is not valid", 17});
  }
  return cases;
}

}  // namespace

TEST(NrbfReader, RejectsHostileInputWithACleanError) {
  for (const HostileCase& c : HostileCases()) {
    std::optional<Graph> graph;
    try {
      graph = c.reader->Read(c.bytes);
    } catch (const engine::SerializationException& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.fragment), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(" at byte offset "), std::string::npos) << c.name << ": " << message;
      if (c.offset) {
        EXPECT_NE(message.find(" at byte offset " + std::to_string(c.offset.value())), std::string::npos) << c.name << ": " << message;
      }
      continue;
    }
    // Reached when nothing was thrown, which is fine for the bit flips and a failure for the rest.
    EXPECT_TRUE(c.may_succeed) << c.name << ": read without an error";
    // A graph the reader accepts is one the writer can write and the reader read again.
    if (graph) {
      EXPECT_NO_THROW(c.reader->Read(Writer().Write(graph.value()))) << c.name;
    }
  }
}

namespace {

// Arrays inside arrays, each as long as the bytes left allow: the first element opens the next array, the
// innermost is `length` single nulls, and a run of nulls fills each outer one.
Bytes NestedArrays(int depth, std::int32_t length) {
  Bytes b;
  b.Header();
  // Array k + 1 is the first element of array k, so opening them in a row nests them. The runs
  // then fill the arrays from the inside out, with length - 1 nulls because one slot is already
  // taken.
  for (int k = 1; k <= depth; ++k) b.ObjectArray(k, length);
  for (std::int32_t i = 0; i < length; ++i) b.Null();
  for (int k = 1; k < depth; ++k) b.Nulls(length - 1);
  return std::move(b.End());
}

// One array of `length` nulls in a single run, followed by a string as long as the array.
Bytes NullArray(std::int32_t length) {
  Bytes b;
  // The string makes the input at least as long as the array, so the array's length passes the
  // check against the bytes left and the budget has to stop it.
  b.Header().ObjectArray(1, length).Nulls(length).String(2, std::string(static_cast<std::size_t>(length), 'x'));
  return std::move(b.End());
}

}  // namespace

// Every allocation is charged against one budget for the whole stream (12 bytes per input byte plus 1 MiB):
// 60 nested arrays once took 1500 times their file, a run of nulls 21 times.
TEST(NrbfReader, MemoryStaysWithinOneBudgetForTheWholeStream) {
  Bytes garbage;
  garbage.Header().Raw(std::string(1 << 20, '\xFF'));
  // 60 levels stay below the nesting limit of 64, so depth does not end the read first. The 60
  // arrays claim 60 * 65536 = 3.9 million slots from a file of about 66 KB, whose budget is about
  // 1.8 MB.
  const struct {
    const char* name;
    Bytes bytes;
    const char* fragment;
  } cases[] = {
      {"60 nested arrays", NestedArrays(60, 1 << 16), "claims more memory than"},
      {"a run of 2 Mi nulls", NullArray(2 << 20), "claims more memory than"},
      {"garbage after the header", garbage, "unknown record type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadStats stats;
    try {
      ProgressReader().Read(c.bytes, &stats);
      ADD_FAILURE() << "read";
    } catch (const engine::SerializationException& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
    // The stats must be filled in although Read threw.
    EXPECT_EQ(stats.budget, 12 * c.bytes.size() + (1u << 20));
    EXPECT_LE(stats.charged, stats.budget);
    EXPECT_GE(stats.charged, c.bytes.size()) << "the copy of the input is counted";
  }
  ReadStats garbageStats;
  EXPECT_THROW(ProgressReader().Read(garbage, &garbageStats), engine::SerializationException);
  // The first record is already refused, so little more than the copy of the input may have been
  // charged.
  EXPECT_LT(garbageStats.charged, garbage.size() + 4096) << "nothing is reserved ahead of the data";

  // The same shapes, small enough for the budget, still read.
  ReadStats small;
  EXPECT_NO_THROW(ProgressReader().Read(NestedArrays(3, 1000), &small));
  EXPECT_GT(small.charged, 3 * 1000 * sizeof(Value)) << "every array's slots are counted";
  ReadOptions tight;
  // One byte of budget for each input byte is used up by the copy of the input, so nothing is left
  // for the graph.
  tight.memory_per_input_byte = 1;
  tight.memory_base = 0;
  EXPECT_THROW(Reader(ProgressLikeSchema(), tight).Read(EmptyProgress().End()), engine::SerializationException)
      << "the budget is the reader's option";
}
