#pragma once
// Where the game keeps preferences, progress and logs.
#include <optional>
#include <string>

namespace engine {

// The --data flag when given; else $BRINDLEFOX_DATA_DIR when set and non-empty; else
// $XDG_DATA_HOME/brindlefox when that is absolute; else $HOME/.local/share/brindlefox.
// An empty flag throws ArgumentException; no usable HOME throws IOException.
std::string ResolveDataFolder(const std::optional<std::string>& flag);

// Whether `path` can hold the game's data: made (with its parents) when missing, then proved writable by
// creating and removing a small file in it. None when it can; otherwise the reason, for one line that
// names the path: "it is not a folder", "it cannot be made: ...", "it cannot be written: ...".
std::optional<std::string> PrepareDataFolder(const std::string& path);

class DataFolder {
 public:
  static void Set(std::string path);
  // Resolves with no flag if never Set, and creates the folder on first use after each Set.
  static const std::string& Path();
  // Forgets Set and the resolved folder.
  static void ResetForTests();
};

}  // namespace engine
