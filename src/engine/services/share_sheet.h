#pragma once
// The system share sheet on this platform: there is no sheet to hand a picture to, so a share keeps the
// message as a text file beside the picture and records both, for the front end to tell the player where
// they went. The C entry points take UTF-8 strings and keep nothing of them after returning.
#include <string>
#include <vector>

extern "C" {
void NativeShareImage(const char* path, const char* message);
void NativeShareText(const char* message);
}

namespace engine {

struct SharedItem {
  // Empty for a share of text alone.
  std::string imagePath;
  // The text file beside the picture; empty when it could not be written (logged) or for text alone.
  std::string messagePath;
  std::string message;
  // Time::realtimeSinceStartup when it was shared.
  float sharedAt = 0.0f;
};

class ShareSheet {
 public:
  // Every share of this process, oldest first.
  static const std::vector<SharedItem>& Shared();
  // "<picture without its extension>.txt".
  static std::string MessagePathFor(const std::string& imagePath);
  static void ResetForTests();
};

}  // namespace engine
