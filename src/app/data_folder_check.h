#pragma once
// The runners' first check of a data folder: one that is not a folder, cannot be made or cannot be
// written is refused before anything starts, with one line naming the path and the reason.
#include <optional>
#include <string>

namespace app {

constexpr int kDataFolderRefused = 2;

// None when `path` can hold the game's data (it is made when missing); otherwise the line to print.
std::optional<std::string> RefuseDataFolder(const std::string& path);

}  // namespace app
