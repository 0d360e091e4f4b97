#pragma once
// The screen's size in pixels. The front end sets it; tests may too (it returns to the default when the
// engine is torn down).
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 640;
  static constexpr int kDefaultHeight = 1136;

  static int width();
  static int height();
  // Throws ArgumentOutOfRangeException for a size below one pixel.
  static void SetResolution(int width, int height, bool fullscreen = true);
  static bool fullScreen();
};

}  // namespace engine
