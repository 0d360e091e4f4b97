/*
 * Joins two chunks end to end in one section and checks that row totals and cell, height and actor
 * lookups use rows counted across the whole section.
 */
#include "world/track/track_section.h"

#include <gtest/gtest.h>

#include "track_test_support.h"

using engine::GameObject;
using engine::Ref;

namespace {

class TrackSectionTest : public TrackFixture {};

TEST_F(TrackSectionTest, TakesOnlyItsThemeTierAndAnswersLikeTheTrack) {
  Ref<TrackSection> section = GameObject::Create("Courtyard")->AddComponent<TrackSection>();
  section->ThemeTier = 2;
  Ref<TrackChunk> foreign = MakeFloor(10, 0, "foreign");
  EXPECT_EQ(section->AddChunk(foreign), -1);
  EXPECT_TRUE(log().Contains("Courtyard: only chunks of the section's theme tier", engine::LogLevel::Error));
  EXPECT_EQ(section->Chunks.Count(), 0);

  Ref<TrackChunk> first = MakeChunk({"#........", ".........", "........."}, 0, "first");
  // Three rows of 9 units each put the second chunk's start at z = 27.
  Ref<TrackChunk> second = MakeFloor(4, 27, "second");
  Ref<GridActor> one = MakeActor(2, 4, second->transform(), "one");
  Ref<GridActor> two = MakeActor(2, 4, second->transform(), "two");
  second->Build();
  first->ThemeTier = second->ThemeTier = 2;
  EXPECT_EQ(section->AddChunk(first), 3);
  // The result is the running row total, 3 + 4 = 7, so rows 0 to 6 exist and row 7 is past the
  // end.
  EXPECT_EQ(section->AddChunk(second), 7);
  EXPECT_EQ(second->StartRow, 3);
  EXPECT_EQ(section->FindChunk(-1), first);
  EXPECT_EQ(section->FindChunk(6), second);
  EXPECT_EQ(section->FindChunk(7), nullptr);
  EXPECT_EQ(section->GetCellCode(-4, 0, 0), -1);
  EXPECT_EQ(section->GetHeight(0, 0, 7), 500.0f);
  EXPECT_EQ(section->GetCellCode(0, 0, 7), -2);
  // Fractions drop to cell (2, 4), row 1 of the second chunk; of the two actors there, the first
  // made is returned.
  EXPECT_EQ(section->EntityAt(2.5f, 0.0f, 4.9f), one);
  EXPECT_EQ(section->EntityAt(1, 0, 4), nullptr);
}

}  // namespace
