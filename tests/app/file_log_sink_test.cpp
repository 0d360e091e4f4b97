// The real run's log file: appended line by line, and never written through a link planted in its place.
#include "app/file_log_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../engine/persist/temp_folder.h"
#include "engine/clr/date_time.h"
#include "engine/persist/file_io.h"

namespace {

// Plants a symlink where the log belongs, opens a sink on that path twice, and checks that the
// link is renamed aside, its target stays untouched, and a regular log takes over and grows across
// both sinks.
TEST(FileLogSink, ALinkInTheLogsPlaceIsKeptAsideAndTheLogSaysSo) {
  engine::testing_support::TempFolder data;
  engine::testing_support::TempFolder elsewhere;
  elsewhere.Write("target", "someone else's file\n");
  ASSERT_EQ(::symlink(elsewhere.File("target").c_str(), data.File("brindlefox.log").c_str()), 0);
  // The aside name carries this time, so 2025-01-01 12:00:00 gives the suffix 20250101T120000
  // expected below.
  engine::SetKeepAsideTimeForTests(engine::DateTime(2025, 1, 1, 12, 0, 0));
  {
    app::FileLogSink sink(data.File("brindlefox.log"), false);
    ASSERT_TRUE(sink.isOpen());
    sink.Write(engine::LogLevel::Info, "a line");
  }
  engine::SetKeepAsideTimeForTests(std::nullopt);
  EXPECT_EQ(elsewhere.Read("target"), "someone else's file\n");
  const std::string aside = data.File("brindlefox.log.corrupt-20250101T120000");
  EXPECT_TRUE(std::filesystem::is_symlink(aside));
  const std::string text = data.Read("brindlefox.log");
  // The sink's own report of the move must land in the new log, along with the aside path.
  EXPECT_NE(text.find("[error] FileLogSink: "), std::string::npos) << text;
  EXPECT_NE(text.find(aside), std::string::npos) << text;
  EXPECT_NE(text.find("[info] a line\n"), std::string::npos) << text;

  {
    app::FileLogSink again(data.File("brindlefox.log"), false);
    again.Write(engine::LogLevel::Warning, "the next start");
  }
  // With start position 0, rfind matches only at the beginning, so 0 means the first sink's text
  // survives as an unchanged prefix.
  EXPECT_EQ(data.Read("brindlefox.log").rfind(text, 0), 0u) << "a later start appends";
}

}  // namespace
