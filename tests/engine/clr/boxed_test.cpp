/*
 * Checks which types may be taken out of a box: the stored type has to match, except that an
 * enumeration and its integer are interchangeable. Null is an error for Unbox and an empty pointer
 * for As.
 */
#include "engine/clr/boxed.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The gap makes Alert's value differ from its position.
enum class Mood { Calm = 0, Alert = 2 };

TEST(BoxedTest, UnboxChecksTypesAsTheRuntimeDoes) {
  EXPECT_EQ(Boxed(5).Unbox<int>(), 5);
  EXPECT_EQ(Boxed(Vector3(1, 2, 3)).Unbox<Vector3>(), Vector3(1, 2, 3));
  EXPECT_EQ(Boxed("text").Unbox<std::string>(), "text");
  EXPECT_THROW(Boxed().Unbox<int>(), NullReferenceException);
  try {
    Boxed(1.5f).Unbox<int>();
    FAIL() << "a boxed float must not unbox as an int";
  } catch (const InvalidCastException& e) {
    // The message names the runtime's types, stored and requested.
    EXPECT_NE(std::string(e.what()).find("Single"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Int32"), std::string::npos);
  }
}

TEST(BoxedTest, AnEnumerationAndItsIntegerCountAsOneType) {
  EXPECT_EQ(Boxed(Mood::Alert).Unbox<int>(), 2);
  EXPECT_EQ(Boxed(2).Unbox<Mood>(), Mood::Alert);
  EXPECT_EQ(Boxed(Mood::Alert).Unbox<Mood>(), Mood::Alert);
  // The number would fit Alert, but the stored type decides, not the value.
  EXPECT_THROW(Boxed(2.0f).Unbox<Mood>(), InvalidCastException);
}

TEST(BoxedTest, ReferenceTypesGiveNoneOnNull) {
  struct Plain {
    int v = 3;
  };
  EXPECT_TRUE(Boxed().As<Ptr<Plain>>() == nullptr);
  Boxed b(MakePlain<Plain>());
  EXPECT_EQ(b.As<Ptr<Plain>>()->v, 3);
  EXPECT_THROW(Boxed(4).As<Ptr<Plain>>(), InvalidCastException);
}

}  // namespace
