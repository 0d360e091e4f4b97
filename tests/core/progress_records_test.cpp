/*
 * Checks how progress records are read from bytes, written back and dumped as text. Most tests
 * send a stored fixture or hand-built records through ReadProgressFile and WriteProgressFile and
 * compare the bytes or the dump at the end. The dump shows whether the content is right, and the
 * byte comparison shows whether the file form is right too. The remaining tests cover object
 * identity, nulls, foreign roots, cut-off files and the memory charged while reading.
 */
#include "core/progress/progress_records.h"

#include <gtest/gtest.h>

#include "engine/clr/exceptions.h"
#include "engine/serial/nrbf/collections.h"
#include "engine/serial/nrbf/reader.h"
#include "engine/serial/nrbf/writer.h"
#include "../support/nrbf_fixture.h"

using engine::MakePlain;
using engine::Ptr;

namespace {

// The content of progress-sample, built by hand.
PlayerProgressData Sample() {
  // These values must stay in step with the stored text and golden file. They include the awkward
  // cases: an id outside ASCII, an empty id, an unset time of -1 and 0.1, which has no exact
  // binary form.
  PlayerProgressData d;
  d.coins = 1530;
  d.counter = 7;
  d.namedCounts.Add(MakePlain<NamedCount>(NamedCount{"Chests", 3}));
  d.itemStates.Add(MakePlain<ItemState>(ItemState{"costume_fox", true}));
  d.itemStates.Add(MakePlain<ItemState>(ItemState{"hat-red", false}));
  d.itemStates.Add(MakePlain<ItemState>(ItemState{"sch\u00e4rpe \u2605", true}));
  d.levelResults.Add(MakePlain<LevelResult>(LevelResult{"set1_level1", 35.25f, true, true}));
  d.levelResults.Add(MakePlain<LevelResult>(LevelResult{"set1_level2", -1.0f, false, false}));
  d.levelResults.Add(MakePlain<LevelResult>(LevelResult{"", 0.1f, false, true}));
  return d;
}

const char* const kProgressFixtures[] = {"progress-empty", "progress-sample", "progress-shared"};

}  // namespace

TEST(ProgressRecords, EveryFixtureDumpsToItsText) {
  // The array holds C strings; taking each as a std::string is what lets the suffix be appended
  // with +.
  for (const std::string name : kProgressFixtures)
    EXPECT_EQ(DumpProgress(*ReadProgressFile(NrbfFixture(name + ".bin"))), NrbfFixture(name + ".txt")) << name;
}

// A copy of a file (read through the records, written by our writer) is the formatter's file byte for
// byte, and reads back to the same dump.
TEST(ProgressRecords, ACopyOfEveryFixtureIsTheSameFile) {
  for (const std::string name : kProgressFixtures) {
    const std::string original = NrbfFixture(name + ".bin");
    const std::string copy = WriteProgressFile(*ReadProgressFile(original));
    // Equal bytes also pin the order and layout of the records, which the dump alone would not
    // show.
    EXPECT_EQ(copy, original) << name;
    EXPECT_EQ(DumpProgress(*ReadProgressFile(copy)), NrbfFixture(name + ".txt")) << name;
  }
}

TEST(ProgressRecords, SampleContentIsWrittenAsTheGoldenFile) {
  const PlayerProgressData sample = Sample();
  // The writer is tested here without the reader, so an error that both share cannot cancel out.
  EXPECT_EQ(WriteProgressFile(sample), NrbfFixture("ours-progress-sample.bin"));
  EXPECT_EQ(DumpProgress(sample), NrbfFixture("progress-sample.txt"));
}

TEST(ProgressRecords, AnEntryListedTwiceStaysOneObject) {
  const Ptr<PlayerProgressData> shared = ReadProgressFile(NrbfFixture("progress-shared.bin"));
  // Asserted, because the indexes below need five entries.
  ASSERT_EQ(shared->itemStates.Count(), 5);
  // This compares pointers, not contents: the last two slots refer to one object, while the slot
  // before holds another. Reading them as two equal copies would fail here.
  EXPECT_TRUE(shared->itemStates[3] == shared->itemStates[4]);
  EXPECT_FALSE(shared->itemStates[2] == shared->itemStates[3]);
}

TEST(ProgressRecords, NullTextsAndNullEntriesSurviveACopy) {
  PlayerProgressData d;
  d.namedCounts.Add(MakePlain<NamedCount>(NamedCount{std::nullopt, 2}));
  // A null entry differs from an entry whose text is null: the first dumps as a bare null, the
  // second keeps its other values.
  d.itemStates.Add(Ptr<ItemState>());
  d.itemStates.Add(MakePlain<ItemState>(ItemState{"quote\" and \\", true}));
  // Only the id is given; the other members keep their defaults, which the dump shows as -1 0 0.
  d.levelResults.Add(MakePlain<LevelResult>(LevelResult{std::nullopt}));
  // Texts are quoted and nulls are not, so a text reading null could not be confused with a
  // missing one. Quotes and backslashes inside a text get a backslash in front.
  const std::string expected =
      "coins=0 counter=0\n"
      "count null 2\n"
      "item null\n"
      "item \"quote\\\" and \\\\\" 1\n"
      "level null -1 0 0\n";
  EXPECT_EQ(DumpProgress(d), expected);
  const Ptr<PlayerProgressData> back = ReadProgressFile(WriteProgressFile(d));
  EXPECT_EQ(DumpProgress(*back), expected);
  // The null must come back as null, not as an entry with default values.
  EXPECT_TRUE(back->itemStates[0] == nullptr);
}

TEST(ProgressRecords, LargeProgressRoundTrips) {
  PlayerProgressData d = Sample();
  for (int i = 0; i < 5000; ++i) d.itemStates.Add(MakePlain<ItemState>(ItemState{"item_" + std::to_string(i), i % 3 == 0}));
  for (int i = 0; i < 2000; ++i)
    d.levelResults.Add(MakePlain<LevelResult>(LevelResult{"lvl" + std::to_string(i), i * 0.5f, false, i % 2 == 0}));
  const std::string bytes = WriteProgressFile(d);
  const Ptr<PlayerProgressData> back = ReadProgressFile(bytes);
  EXPECT_EQ(DumpProgress(*back), DumpProgress(d));
  // Writing the records just read gives the same bytes again, so repeated load and save cycles do
  // not change a file.
  EXPECT_EQ(WriteProgressFile(*back), bytes);
}

TEST(ProgressRecords, ARootOfAnotherTypeIsAnInvalidCastNamingBoth) {
  namespace nrbf = engine::nrbf;
  const std::string library(kRecordLibrary);
  // WriteProgressFile can only produce a progress root, so the foreign files are assembled
  // directly as graphs.
  nrbf::Graph count;
  const nrbf::Handle root = count.AddClassObject(count.AddClass(
      {"NamedCount", library, {{"name", nrbf::TypeRef::String()}, {"count", nrbf::TypeRef::Primitive(nrbf::PrimitiveType::Int32)}}}));
  count.SetMember(root, 1, nrbf::Value::Int32(1));
  count.set_root(root);

  nrbf::Graph list;
  // The second root is a generic list, whose type name is longer; the check below therefore looks
  // only for its beginning.
  list.set_root(nrbf::AddList(list, nrbf::TypeRef::Class("ItemState", library), {}));

  for (const auto& [graph, type] : {std::pair{&count, "NamedCount"}, std::pair{&list, "System.Collections.Generic.List`1[[ItemState"}}) {
    try {
      ReadProgressFile(nrbf::Writer().Write(*graph));
      // Unlike FAIL, this does not return from the test, so the second graph is still tried.
      ADD_FAILURE() << type << " read as progress";
    } catch (const engine::InvalidCastException& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(type), std::string::npos) << message;
      // The message has to name the expected type as well as the one found.
      EXPECT_NE(message.find("'PlayerProgressData'"), std::string::npos) << message;
    }
  }
}

TEST(ProgressRecords, EveryTruncatedFileIsASerializationError) {
  const std::string sample = NrbfFixture("progress-sample.bin");
  // Goes from the empty file up to one lacking just its last byte. A cut at any point must surface
  // as this one exception type.
  for (std::size_t n = 0; n < sample.size(); ++n)
    EXPECT_THROW(ReadProgressFile(std::string_view(sample).substr(0, n)), engine::SerializationException) << n;
}

// The reader's memory is charged against a budget of a small multiple of the file: what the game and the
// formatter write must stay well inside it, so the budget only ever stops hostile files.
TEST(ProgressRecords, RealFilesReadWellWithinTheMemoryBudget) {
  PlayerProgressData large = Sample();
  for (int i = 0; i < 20000; ++i) large.itemStates.Add(MakePlain<ItemState>(ItemState{"i" + std::to_string(i), true}));
  for (int i = 0; i < 20000; ++i)
    large.levelResults.Add(MakePlain<LevelResult>(LevelResult{"l" + std::to_string(i), 1.0f, true, true}));
  for (int i = 0; i < 20000; ++i) large.namedCounts.Add(MakePlain<NamedCount>(NamedCount{"n" + std::to_string(i), i}));
  const std::pair<std::string, std::string> files[] = {
      {"progress-sample", NrbfFixture("progress-sample.bin")},
      {"progress-shared", NrbfFixture("progress-shared.bin")},
      {"written sample", WriteProgressFile(Sample())},
      {"written large", WriteProgressFile(large)},
  };
  for (const auto& [name, bytes] : files) {
    engine::nrbf::ReadStats stats;
    ASSERT_NO_THROW(ReadProgressFile(bytes, &stats)) << name;
    EXPECT_LE(stats.charged, stats.budget) << name;
    // About 6 per byte for a large file, vector growth included: half the budget's 12.
    if (bytes.size() > 100000) {
      // Stricter than the budget itself: a 1,000,000 byte file must be charged less than 8,000,000
      // where 12,000,000 are allowed, so rising reader costs show up here before real files are
      // rejected.
      EXPECT_LT(stats.charged, 8 * bytes.size()) << name << ": " << stats.charged << " for " << bytes.size();
    }
  }
}
