/*
 * Passes the path to the engine's folder preparation and wraps the reason it gives back in a
 * printable line.
 */
#include "app/data_folder_check.h"

#include "engine/persist/data_folder.h"

namespace app {

std::optional<std::string> RefuseDataFolder(const std::string& path) {
  const std::optional<std::string> reason = engine::PrepareDataFolder(path);
  if (!reason) return std::nullopt;
  return "brindlefox: cannot use the data folder '" + path + "': " + reason.value();
}

}  // namespace app
