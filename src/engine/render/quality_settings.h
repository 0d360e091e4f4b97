#pragma once
// Rendering quality switches the game sets. Frames here are paced by the front end, so the values are only
// kept for what reads them.
namespace engine {

class QualitySettings {
 public:
  // 0: frames are not tied to the display's refresh.
  static int vSyncCount() { return vSyncCount_; }
  static void set_vSyncCount(int count) { vSyncCount_ = count; }

 private:
  inline static int vSyncCount_ = 1;
};

}  // namespace engine
