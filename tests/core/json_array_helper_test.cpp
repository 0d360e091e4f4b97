/*
 * Checks the conversion between JSON text and engine arrays in two shapes: a bare array, read by
 * FromJsonArray, and an object with an "Items" field, written by ToJson and read by FromJson.
 * Entry is a small record to convert, and Ids flattens a result to "id=value" strings so that it
 * can be compared in one go.
 */
#include "core/util/json_array_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clr/exceptions.h"

namespace {

struct Entry {
  ENGINE_RECORD(Entry)
  std::string id;
  int value = 0;
  // Fields are matched by these names, so their order in the input does not matter. ToJson writes
  // them in the order given here.
  static void Describe(engine::TypeBuilder<Entry>& t) { t.Field("id", &Entry::id).Field("value", &Entry::value); }
};

std::vector<std::string> Ids(const engine::Array<Entry>& entries) {
  std::vector<std::string> ids;
  for (const Entry& e : entries) ids.push_back(e.id + "=" + std::to_string(e.value));
  return ids;
}

TEST(JsonArrayHelperTest, BareArraysReadInOrder) {
  EXPECT_EQ(JsonArrayHelper::FromJsonArray<Entry>("[]").Length(), 0);
  EXPECT_EQ(Ids(JsonArrayHelper::FromJsonArray<Entry>(R"([{"id":"a","value":3},{"value":-1,"id":"b"}])")),
            (std::vector<std::string>{"a=3", "b=-1"}));
  EXPECT_EQ(JsonArrayHelper::FromJsonArray<int>("[4, 5, 6]").Items(), (std::vector<int>{4, 5, 6}));
}

TEST(JsonArrayHelperTest, ToJsonRoundTripsThroughTheWrapper) {
  engine::Array<Entry> entries(2);
  entries[0] = {"first", 1};
  entries[1] = {"second", 2};
  const std::string text = JsonArrayHelper::ToJson(entries);
  EXPECT_EQ(text, R"({"Items":[{"id":"first","value":1},{"id":"second","value":2}]})");
  EXPECT_EQ(Ids(JsonArrayHelper::FromJson<Entry>(text)), (std::vector<std::string>{"first=1", "second=2"}));
  EXPECT_EQ(JsonArrayHelper::WrapArrayText("[1]"), R"({"Items":[1]})");
  // An object without the field is an empty array.
  EXPECT_EQ(JsonArrayHelper::FromJson<Entry>(R"({"other":[1]})").Length(), 0);
}

TEST(JsonArrayHelperTest, MalformedTextIsAnErrorTheCallerCanCatch) {
  // An unclosed array, plain words, empty text and a trailing comma: each must throw rather than
  // return an empty or partly filled array.
  const std::vector<std::string> bareArrays = {"[{\"id\":\"a\"}", "not json", "", "[1,]"};
  for (const std::string& text : bareArrays)
    EXPECT_THROW(JsonArrayHelper::FromJsonArray<Entry>(text), engine::Exception) << "FromJsonArray of '" << text << "'";
  // FromJson wants the wrapper object, not a bare array.
  EXPECT_THROW(JsonArrayHelper::FromJson<Entry>(R"([{"id":"a"}])"), engine::ArgumentException);
}

}  // namespace
