/*
 * Checks how JsonUtility turns described records and components into JSON text and back. The
 * Describe tables decide which fields take part and in what order. The tests write records, read
 * partial or mistyped input over the defaults, and overwrite a live component in place.
 */
#include "engine/serial/json_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clr/collections.h"
#include "engine/object/reflect.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

// The first three defaults differ from zero and the empty string, so a test can tell a kept
// default from a cleared value.
struct Reward {
  ENGINE_RECORD(Reward)
  std::string name = "coin";
  int amount = 1;
  float chance = 0.5f;
  bool rare = false;
  static void Describe(TypeBuilder<Reward>& t) {
    t.Field("name", &Reward::name).Field("amount", &Reward::amount).Field("chance", &Reward::chance).Field("rare", &Reward::rare);
  }
};

// The game reads JSON arrays by wrapping them in a one-field record.
struct RewardList {
  ENGINE_RECORD(RewardList)
  List<Reward> Items;
  static void Describe(TypeBuilder<RewardList>& t) { t.Field("Items", &RewardList::Items); }
};

struct Reply {
  ENGINE_RECORD(Reply)
  int code = 0;
  std::string text = "none";
  Reward reward;
  static void Describe(TypeBuilder<Reply>& t) {
    t.Field("code", &Reply::code).Field("text", &Reply::text).Field("reward", &Reply::reward);
  }
};

class Settings : public MonoBehaviour {
  ENGINE_OBJECT(Settings, MonoBehaviour)
 public:
  int volume = 5;
  Vector3 offset;
  int unlisted = 9;
  static void Describe(TypeBuilder<Settings>& t) { t.Field("volume", &Settings::volume).Field("offset", &Settings::offset); }
};

TEST(JsonUtility, WritesCompactFieldsInDeclarationOrderWithShortFloats) {
  Reward r;
  r.name = "gem";
  r.amount = 3;
  // 0.1f widened to double would print as 0.10000000149011612; the shortest text that gives the
  // same float is expected.
  r.chance = 0.1f;
  EXPECT_EQ(JsonUtility::ToJson(r), R"({"name":"gem","amount":3,"chance":0.1,"rare":false})");
  EXPECT_EQ(JsonUtility::ToJson(Reply{}), R"({"code":0,"text":"none","reward":{"name":"coin","amount":1,"chance":0.5,"rare":false}})");
  EXPECT_NE(JsonUtility::ToJson(r, true).find('\n'), std::string::npos);
}

TEST(JsonUtility, MissingAndMistypedFieldsKeepDefaultsAndUnknownKeysAreIgnored) {
  struct Case {
    const char* json;
    std::string name;
    int amount;
    float chance;
  };
  // A value of the wrong kind leaves the default: "4" and 2.5 are no integers, so amount stays 1.
  // Null is different for a string, where it gives the empty string instead of "coin".
  const Case cases[] = {
      {R"({})", "coin", 1, 0.5f},
      {R"({"amount": 4})", "coin", 4, 0.5f},
      {R"({"amount": "4", "chance": 0.25})", "coin", 1, 0.25f},
      {R"({"amount": 2.5})", "coin", 1, 0.5f},
      {R"({"name": null, "bonus": [1, 2], "amount": 7})", "", 7, 0.5f},
      {R"({"name": 12, "chance": true})", "coin", 1, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Reward r = JsonUtility::FromJson<Reward>(c.json);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.amount, c.amount);
    EXPECT_FLOAT_EQ(r.chance, c.chance);
  }
  // The rule holds field by field inside a nested record: the bad amount keeps 1 while rare beside
  // it is still read.
  Reply nested = JsonUtility::FromJson<Reply>(R"({"code": 2, "reward": {"amount": "x", "rare": true}})");
  EXPECT_EQ(nested.code, 2);
  EXPECT_EQ(nested.reward.amount, 1);
  EXPECT_TRUE(nested.reward.rare);
}

// Well-formed text of another kind, null included, and text that does not parse end in the same
// exception type.
TEST(JsonUtility, OnlyAnObjectIsAccepted) {
  for (const char* text : {R"([{"amount": 1}])", "3", R"("text")", "", "{\"amount\": ", "null"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(JsonUtility::FromJson<Reward>(text), ArgumentException);
  }
}

TEST(JsonUtility, ARecordWithAListOfRecordsRoundTrips) {
  RewardList list;
  list.Items.Add(Reward{});
  Reward gem;
  gem.name = "gem";
  gem.amount = 12;
  gem.chance = 0.05f;
  gem.rare = true;
  list.Items.Add(gem);
  const std::string text = JsonUtility::ToJson(list);
  RewardList back = JsonUtility::FromJson<RewardList>(text);
  ASSERT_EQ(back.Items.Count(), 2);
  EXPECT_EQ(back.Items[1].name, "gem");
  EXPECT_EQ(back.Items[1].amount, 12);
  EXPECT_FLOAT_EQ(back.Items[1].chance, 0.05f);
  EXPECT_TRUE(back.Items[1].rare);
  // Writing the result again compares the described fields of both items at once, including the
  // first item, which is not checked above.
  EXPECT_EQ(JsonUtility::ToJson(back), text);
  EXPECT_EQ(JsonUtility::FromJson<RewardList>(R"({"Items": []})").Items.Count(), 0);
}

class JsonUtilityComponents : public EngineFixture {};

TEST_F(JsonUtilityComponents, OverwritesOnlyTheFieldsGiven) {
  Ref<Settings> s = GameObject::Create("s")->AddComponent<Settings>();
  s->unlisted = 1;
  EXPECT_EQ(JsonUtility::ToJson(*s), R"({"volume":5,"offset":{"x":0.0,"y":0.0,"z":0.0}})");
  JsonUtility::FromJsonOverwrite(R"({"offset": {"x": 1, "z": 2}, "unlisted": 4})", *s);
  EXPECT_EQ(s->volume, 5);
  EXPECT_EQ(s->offset, Vector3(1, 0, 2));
  // The input names unlisted with 4, but a key outside the Describe table is ignored, so the 1 set
  // above remains.
  EXPECT_EQ(s->unlisted, 1);
  EXPECT_THROW(JsonUtility::FromJsonOverwrite("[]", *s), ArgumentException);
}

}  // namespace
}  // namespace engine
