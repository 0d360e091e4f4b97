/*
 * Tests the writer from three sides: fixture files read and rewritten, a graph compared with
 * hand-built bytes, and graphs sent through both writer and reader. A graph is built by adding
 * objects, filling elements or members through their handles and setting the root before Write.
 * The last test checks that a value at odds with its declared type makes Write throw instead of
 * producing a stream.
 */
#include "engine/serial/nrbf/writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/clr/exceptions.h"
#include "engine/serial/nrbf/reader.h"
#include "nrbf_test_bytes.h"

using namespace nrbf_test;

namespace {

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // Unsigned, because a negative char would make c >> 4 a negative index into the digits.
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// The first differing byte, for a message that points at it.
std::size_t FirstDifference(std::string_view a, std::string_view b) {
  // When one text is a prefix of the other the result is the shorter length, so equal texts give
  // their full size.
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

// The formatter's own files, read and written again, come out byte for byte: breadth-first ids, one
// library record before first use, ClassWithId reuse, class-typed members declared by their runtime class,
// list arrays padded with null runs, the Queue in the System library, strings inline.
TEST(NrbfWriter, RewritesTheFormattersFilesByteForByte) {
  const Reader progress(ProgressLikeSchema());
  const Reader missions(MissionSchema());
  for (const auto& [name, reader] : std::vector<std::pair<std::string, const Reader*>>{{"progress-empty.bin", &progress},
                                                                                       {"progress-sample.bin", &progress},
                                                                                       {"progress-shared.bin", &progress},
                                                                                       {"missions-empty.bin", &missions},
                                                                                       {"missions-sample.bin", &missions}}) {
    const std::string original = Fixture(name);
    const std::string ours = Writer().Write(reader->Read(original));
    // Needed beside the offset check: if the output held the whole original plus extra bytes, the
    // first difference would still be original.size() and just this line would fail.
    EXPECT_EQ(ours.size(), original.size()) << name;
    const std::size_t at = FirstDifference(ours, original);
    EXPECT_EQ(at, original.size()) << name << " differs first at byte offset " << at;
  }
}

TEST(NrbfWriter, FoldsNullRunsBoxesPrimitivesAndReusesStrings) {
  Graph g;
  const Handle text = g.AddString("x");
  // The 307 slots split into 1 null, the Int32 at 1, 2 nulls, the string at 4, 300 nulls from 5 to
  // 304, the string again at 305 and the Boolean at 306. The three runs call for three different
  // null records.
  const Handle array = g.AddArray(TypeRef::Object(), 307);
  g.SetElement(array, 1, Value::Int32(7));
  g.SetElement(array, 4, Value::Of(text));
  g.SetElement(array, 305, Value::Of(text));
  g.SetElement(array, 306, Value::Boolean(true));
  g.set_root(array);

  Bytes expected;
  expected.Header().ObjectArray(1, 307);
  expected.Null();                                                      // a single null
  // The 8 is the format's code for Int32; in the last element the first 1 is the code for Boolean
  // and the second is the value true.
  expected.Rec(RecordType::MemberPrimitiveTyped).U8(8).I32(7);          // a boxed Int32
  expected.Nulls256(2);
  // Ids follow the order of writing, so the array takes 1 and the string 2. Boxed primitives and
  // nulls use up no id.
  expected.String(2, "x");
  // 300 does not fit the one-byte count, so the run takes the four-byte form.
  expected.Nulls(300);
  expected.Ref(2);                                                      // the same string object again
  expected.Rec(RecordType::MemberPrimitiveTyped).U8(1).U8(1);
  expected.End();
  // Compared as hex so that a failure prints readable text instead of raw bytes.
  EXPECT_EQ(Hex(Writer().Write(g)), Hex(expected.str()));
}

TEST(NrbfWriter, EveryPrimitiveSurvivesAWriteAndARead) {
  // Mostly values at the edge of their type's range, where a wrong width or a lost sign would
  // show. The letter lies outside ASCII and so needs several bytes in UTF-8.
  const std::vector<std::pair<std::string, Value>> members = {
      {"flag", Value::Boolean(true)},
      {"byte", Value::Byte(255)},
      {"letter", Value::Char(U'\u2605')},
      {"wide", Value::Double(-1e300)},
      {"short", Value::Int16(-32768)},
      {"int", Value::Int32(std::numeric_limits<std::int32_t>::min())},
      {"long", Value::Int64(std::numeric_limits<std::int64_t>::min())},
      {"tiny", Value::SByte(-128)},
      {"single", Value::Single(-0.0f)},
      {"span", Value::TimeSpan(-1)},
      {"when", Value::DateTime(MakeDateTimeRaw(639332208000000000, 2))},
      {"ushort", Value::UInt16(65535)},
      {"uint", Value::UInt32(0xFFFFFFFFu)},
      {"ulong", Value::UInt64(0xFFFFFFFFFFFFFFFFull)},
  };
  Schema schema{std::string(kLib)};
  ClassInfo info{"AllTypes", std::string(kLib), {}};
  std::vector<MemberSchema> fields;
  // The schema and the class declaration come from the same table, so reader and writer agree on
  // the types and a new row needs no other change.
  for (const auto& [name, value] : members) {
    fields.push_back({name, FieldType::Of(value.primitive_type())});
    info.members.push_back({name, TypeRef::Primitive(value.primitive_type())});
  }
  schema.AddClass("AllTypes", fields);
  Graph g;
  const Handle root = g.AddClassObject(g.AddClass(info));
  // Members are set by position, which works because info.members was filled in the order of this
  // table; the check after reading looks them up by name.
  for (std::size_t i = 0; i < members.size(); ++i) g.SetMember(root, static_cast<int>(i), members[i].second);
  g.set_root(root);

  const Graph back = Reader(schema).Read(Writer().Write(g));
  for (std::size_t i = 0; i < members.size(); ++i)
    EXPECT_EQ(back.Member(back.root(), members[i].first), members[i].second) << members[i].first;
  // -0.0f == 0.0f holds for floats, so an equality check alone may miss a lost sign.
  EXPECT_TRUE(std::signbit(back.Member(back.root(), "single").AsSingle()));
}

TEST(NrbfWriter, RefusesValuesThatContradictTheirDeclaredType) {
  struct Case {
    std::string name;
    TypeRef declared;
    // A function rather than a value, because a string or array handle has to be made in the same
    // graph that will hold it.
    std::function<Value(Graph&)> value;
  };
  // A primitive member is stored as bare bytes with no record in front, so the stream has no place
  // to mark it as null or as another type.
  const std::vector<Case> cases = {
      {"Int32 member holding a string", TypeRef::Primitive(PrimitiveType::Int32), [](Graph& g) { return Value::Of(g.AddString("7")); }},
      {"Int32 member holding a Single", TypeRef::Primitive(PrimitiveType::Int32), [](Graph&) { return Value::Single(7); }},
      {"Int32 member holding null", TypeRef::Primitive(PrimitiveType::Int32), [](Graph&) { return Value(); }},
      {"String member holding an array", TypeRef::String(), [](Graph& g) { return Value::Of(g.AddArray(TypeRef::String(), 0)); }},
      {"class member holding a primitive", TypeRef::Class("Node", std::string(kLib)), [](Graph&) { return Value::Int32(1); }},
  };
  for (const Case& c : cases) {
    Graph g;
    const Handle root = g.AddClassObject(g.AddClass({"Holder", std::string(kLib), {{"field", c.declared}}}));
    g.SetMember(root, 0, c.value(g));
    g.set_root(root);
    // Just Write is inside the check: building the mismatched graph has to succeed, and a throw
    // from SetMember would fail the test.
    EXPECT_THROW(Writer().Write(g), engine::SerializationException) << c.name;
  }
  Graph g;
  // Array elements are declared by the array rather than by a class member, so they get their own
  // case.
  const Handle floats = g.AddArray(TypeRef::Primitive(PrimitiveType::Single), 1);
  g.SetElement(floats, 0, Value::Int32(1));
  g.set_root(floats);
  EXPECT_THROW(Writer().Write(g), engine::SerializationException) << "Single array holding an Int32";
}
