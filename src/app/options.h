#pragma once
// The command line of the game's executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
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
  // Echo every log line to standard error as well as the log file.
  bool verbose = false;
  // Show the developer's line in the terminal (the scene, the screen number and the held keys) and turn
  // on the developer keys.
  bool developer = false;
  // Where rewarded videos come from: a scripted provider's mode (ready, none, skip or fail); unset, the
  // terminal shows the player's video panel and the headless runner finds no video.
  std::optional<std::string> ads;
};

// Throws std::invalid_argument with a message naming the bad argument. A value may follow its flag as the
// next word or after '=' (--data=DIR); "--" ends the options, and nothing may follow it. --level without --scene chooses
// the game scene; with another scene it is refused.
Options ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
