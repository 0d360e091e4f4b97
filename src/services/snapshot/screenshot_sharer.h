#pragma once
// Shares the result picture: writes it as a JPEG into the data folder's shares folder and hands it, with
// a message carrying the number, to the platform's share sheet.
#include <optional>
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/texture_2d.h"

class ScreenshotSharer : public engine::MonoBehaviour {
  ENGINE_OBJECT(ScreenshotSharer, engine::MonoBehaviour)

 public:
  static inline const std::string SharesFolder = "shares";
  static inline const std::string FileName = "result.jpg";
  static constexpr int JpegQuality = 75;

  bool busy = false;
  // For platforms whose sharing goes through send intents; this one never uses them.
  std::string intentTitle = "Share your result";
  std::string intentSubject = "My Brindlefox run";
  std::string intentChooser = "Share with";
  std::string intentType = "image/jpeg";
  std::optional<engine::Texture2D> texture;
  int value = 0;

  // None unless a scene places a sharer.
  static engine::Ref<ScreenshotSharer> Instance() { return instance_; }

  void Awake() override;
  // Stores both; unless a share is under way, writes the picture and opens the share sheet. A write that
  // fails is logged and shares nothing, and the next share tries again.
  void Share(const engine::Texture2D& picture, int number);
  static void ShareImageNative(const std::string& path, const std::string& message);
  static void ShareTextNative(const std::string& message);

  // The picture's path inside the data folder's shares folder.
  static std::string PicturePath();
  static std::string Message(int number);

  static void Describe(engine::TypeBuilder<ScreenshotSharer>& t) {
    t.Field("busy", &ScreenshotSharer::busy).Field("value", &ScreenshotSharer::value);
  }

 private:
  inline static engine::Ref<ScreenshotSharer> instance_;
};
