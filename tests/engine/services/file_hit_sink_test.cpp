// The analytics file: hits land in the data folder's file itself, never through a link planted there.
#include "engine/services/analytics/file_hit_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/persist/file_io.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

using FileHitSinkTest = EngineFixture;

TEST_F(FileHitSinkTest, ALinkInTheFilesPlaceIsKeptAsideAndNeverWrittenThrough) {
  const std::string target = PathCombine(dataPath(), "elsewhere");
  WriteFileAtomic(target, "someone else's file\n");
  const std::string file = PathCombine(dataPath(), FileHitSink::kFileName);
  ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
  FileHitSink sink(file, 30);
  ASSERT_TRUE(sink.Send({"{\"a\":1}"}));
  EXPECT_EQ(ReadFileBytes(target).value_or(""), "someone else's file\n");
  EXPECT_EQ(ReadFileBytes(file).value_or(""), "{\"a\":1}\n");
  ASSERT_EQ(KeptAside().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_symlink(KeptAside()[0]));

  // The roll-over moves the file itself: a link planted at the older name is replaced, not followed.
  ASSERT_EQ(::symlink(target.c_str(), (file + ".1").c_str()), 0);
  ASSERT_TRUE(sink.Send({std::string(30, 'b')}));
  EXPECT_EQ(ReadFileBytes(target).value_or(""), "someone else's file\n");
  EXPECT_EQ(ReadFileBytes(file + ".1").value_or(""), "{\"a\":1}\n");
  EXPECT_EQ(ReadFileBytes(file).value_or(""), std::string(30, 'b') + "\n");
}

}  // namespace
