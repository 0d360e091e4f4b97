#pragma once
// The command line of the game's executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<double> seconds;
  std::optional<int> seed;
  // "launch", "menu" or "game"; unset starts in the first scene of the build.
  std::optional<std::string> scene;
  std::optional<std::string> level;
  std::optional<std::string> contentDir;
  std::optional<std::string> dataDir;
  std::optional<std::string> inputFile;
  std::optional<std::string> checkContentDir;
  bool checkContent = false;
};

// Throws std::invalid_argument with a message naming the bad argument.
Options ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
