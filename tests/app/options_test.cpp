// The command line: a value after its flag or after '=', "--" ending the options, and --version.
#include "app/options.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/application.h"

namespace {

using app::ParseOptions;

// Three spellings of one command line must parse to the same options. The space inside the folder
// name has to survive in both forms, and the third row mixes the forms and ends with a bare "--",
// which is accepted when nothing follows it.
TEST(Options, AValueMayFollowItsFlagOrAnEqualsSign) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--data", "/tmp/new player", "--seed", "5", "--level", "meadow_1"},
        std::vector<std::string>{"--data=/tmp/new player", "--seed=5", "--level=meadow_1"},
        std::vector<std::string>{"--data=/tmp/new player", "--seed", "5", "--level=meadow_1", "--"}}) {
    const app::Options o = ParseOptions(args);
    EXPECT_EQ(o.dataDir, "/tmp/new player") << args[0];
    EXPECT_EQ(o.seed, 5) << args[0];
    EXPECT_EQ(o.level, "meadow_1") << args[0];
  }
  EXPECT_EQ(ParseOptions({"--input=a=b.keys"}).inputFile, "a=b.keys") << "only the first '=' splits";
  EXPECT_EQ(ParseOptions({"--check-content=other"}).checkContentDir, "other");
  EXPECT_TRUE(ParseOptions({"--version"}).version);
}

TEST(Options, WhatCannotBeReadIsRefusedByName) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--", "extra"}, "unexpected argument 'extra' after --"},
      {{"--data="}, "--data needs a folder"},
      {{"--verbose=yes"}, "--verbose takes no value"},
      {{"--seed=five"}, "--seed needs a whole number"},
      {{"--nosuch=1"}, "--nosuch takes no value"},
  };
  // A case passes only by throwing std::invalid_argument. ADD_FAILURE is reached when nothing was
  // thrown and is non-fatal, so the remaining cases still run; an exception of another type would
  // leave the loop and fail the test.
  for (const auto& c : cases) {
    try {
      ParseOptions(c.args);
      ADD_FAILURE() << c.args[0] << " was accepted";
    } catch (const std::invalid_argument& e) {
      // A substring match, so the message may carry more text around the expected words.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Options, VersionPrintsTheGameAndItsVersion) {
  // Stderr is merged into the pipe, so a stray warning also breaks the exact comparison below.
  const std::string command = std::string(BRINDLEFOX_BINARY_DIR) + "/bin/brindlefox --version 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
  // pclose waits for the command and gives a wait status, not an exit code, hence WIFEXITED before
  // WEXITSTATUS.
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_EQ(out, std::string(engine::Application::productName()) + " " + engine::Application::version() + "\n");
}

}  // namespace
