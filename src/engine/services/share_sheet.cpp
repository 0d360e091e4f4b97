#include "engine/services/share_sheet.h"

#include <filesystem>

#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/persist/file_io.h"

namespace engine {
namespace {

std::vector<SharedItem>& Items() {
  static std::vector<SharedItem> items;
  return items;
}

}  // namespace

const std::vector<SharedItem>& ShareSheet::Shared() { return Items(); }

std::string ShareSheet::MessagePathFor(const std::string& imagePath) {
  return std::filesystem::path(imagePath).replace_extension(".txt").string();
}

void ShareSheet::ResetForTests() { Items().clear(); }

}  // namespace engine

extern "C" void NativeShareImage(const char* path, const char* message) {
  engine::SharedItem item{path != nullptr ? path : "", "", message != nullptr ? message : "",
                          engine::Time::realtimeSinceStartup()};
  const std::string textPath = engine::ShareSheet::MessagePathFor(item.imagePath);
  try {
    engine::WriteFileAtomic(textPath, item.message);
    item.messagePath = textPath;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("ShareSheet: the message was not kept beside the picture: ") + e.what());
  }
  engine::Debug::Log("ShareSheet: shared the picture " + item.imagePath);
  engine::Items().push_back(std::move(item));
}

extern "C" void NativeShareText(const char* message) {
  engine::Items().push_back({"", "", message != nullptr ? message : "", engine::Time::realtimeSinceStartup()});
}
