#include "engine/loop/application.h"

#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/persist/data_folder.h"

namespace engine {
namespace {
std::vector<std::string>& Urls() {
  static std::vector<std::string> urls;
  return urls;
}
}  // namespace

int Application::targetFrameRate = 60;

const std::string& Application::persistentDataPath() { return DataFolder::Path(); }

void Application::Quit() {
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void Application::OpenURL(const std::string& url) {
  Debug::Log("Application.OpenURL: " + url);
  Urls().push_back(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return Urls(); }
void Application::ClearOpenedUrls() { Urls().clear(); }

}  // namespace engine
