#pragma once
// The application: its name and version, its data folder, quitting and the URLs it opens.
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  static const std::string& persistentDataPath();
  // Stops at the end of the current frame.
  static void Quit();
  // Opens only http, https and the store's own scheme (`kStoreScheme`), with no spaces or control
  // characters; anything else is logged and refused (false). Nothing is launched on this machine: an
  // accepted address is logged and recorded for the front end to print.
  static bool OpenURL(const std::string& url);
  static constexpr const char* kStoreScheme = "store";
  static const std::vector<std::string>& OpenedUrls();
  static void ClearOpenedUrls();
  static bool isPlaying() { return true; }
  // The product's name and version, as the build names them (the project's name and version).
  static const char* productName();
  static const char* version();
  static int targetFrameRate;
};

}  // namespace engine
