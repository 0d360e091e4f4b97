#include "ui/time/time_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TimeFormatTest, MinutesSecondsAndTruncatedHundredthsOfTheTimeRoundedToTheMillisecond) {
  struct Case {
    float seconds;
    std::string text;
  };
  for (const Case& c : {
           Case{0.0f, "0:00.00"},
           Case{75.456f, "1:15.45"},
           Case{59.999f, "0:59.99"},  // hundredths truncate: never rounded up into the next second
           Case{59.9996f, "1:00.00"},   // the millisecond rounding carries into the minute
           Case{3599.99f, "59:59.99"},
           Case{3725.0f, "62:05.00"},  // an hour or more shows its total minutes
       })
    EXPECT_EQ(TimeFormat::Format(c.seconds), c.text) << c.seconds << " s";
}

}  // namespace
