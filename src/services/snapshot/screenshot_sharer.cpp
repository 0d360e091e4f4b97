#include "services/snapshot/screenshot_sharer.h"

#include "engine/clr/log.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/services/share_sheet.h"

namespace {

// Clears the flag however the share ends, so one failed write cannot block every later share.
class BusyGuard {
 public:
  explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyGuard() { flag_ = false; }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void ScreenshotSharer::Awake() { instance_ = engine::Ref<ScreenshotSharer>(this); }

std::string ScreenshotSharer::PicturePath() {
  return engine::PathCombine(engine::PathCombine(engine::DataFolder::Path(), SharesFolder), FileName);
}

std::string ScreenshotSharer::Message(int number) {
  return "I sneaked to a total of " + std::to_string(number) + " in Brindlefox. Can you get further?";
}

void ScreenshotSharer::Share(const engine::Texture2D& picture, int number) {
  texture = picture;
  value = number;
  if (busy) return;
  BusyGuard guard(busy);
  const std::string path = PicturePath();
  try {
    const std::string jpeg = texture->EncodeToJPG(JpegQuality);
    // A real folder only: through a link the picture and its message would land wherever it points.
    engine::CreateRealFolder(engine::PathCombine(engine::DataFolder::Path(), SharesFolder));
    engine::WriteFileAtomic(path, jpeg);
  } catch (const std::exception& e) {
    engine::Debug::LogError("ScreenshotSharer: the picture was not written to " + path + ": " + e.what());
    return;
  }
  ShareImageNative(path, Message(value));
}

// The strings are UTF-8 already and outlive the call, which is all the plug-in asks.
void ScreenshotSharer::ShareImageNative(const std::string& path, const std::string& message) {
  NativeShareImage(path.c_str(), message.c_str());
}

void ScreenshotSharer::ShareTextNative(const std::string& message) { NativeShareText(message.c_str()); }
