#pragma once
// The application: its data folder, quitting and the URLs it opens.
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  static const std::string& persistentDataPath();
  // Stops at the end of the current frame.
  static void Quit();
  // Recorded; the real run hands it to the desktop only when asked to.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();
  static void ClearOpenedUrls();
  static bool isPlaying() { return true; }
  static int targetFrameRate;
};

}  // namespace engine
