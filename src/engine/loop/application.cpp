/*
 * Answers for the application as a whole through static members, some of them forwarded to the
 * data folder or the running engine. Addresses pass the checks in OpenURL before they join a
 * process-wide list, which stays until ClearOpenedUrls empties it.
 */
#include "engine/loop/application.h"

#include <algorithm>
#include <cctype>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/persist/data_folder.h"

#if !defined(ENGINE_PRODUCT_NAME) || !defined(ENGINE_PRODUCT_VERSION)
#error "the build passes ENGINE_PRODUCT_NAME and ENGINE_PRODUCT_VERSION to this file"
#endif

namespace engine {
namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
std::vector<std::string>& Urls() {
  static std::vector<std::string> urls;
  return urls;
}
}  // namespace

int Application::targetFrameRate = 60;

const char* Application::productName() { return ENGINE_PRODUCT_NAME; }
const char* Application::version() { return ENGINE_PRODUCT_VERSION; }

const std::string& Application::persistentDataPath() { return DataFolder::Path(); }

void Application::Quit() {
  // Current() throws when no engine runs, so quitting then does nothing.
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

bool Application::OpenURL(const std::string& url) {
  const auto colon = url.find(':');
  std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
  // The scheme is compared in lower case, so "HTTPS:" passes too; the address is recorded as
  // given.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool plain = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
  const bool known = scheme == "http" || scheme == "https" || scheme == kStoreScheme;
  // The size test refuses a bare scheme: "http:" has its colon at 4 and size 5.
  if (!known || !plain || url.size() == colon + 1) {
    // The address itself may be hostile, so only its length reaches the log.
    Debug::LogWarning("Application.OpenURL: refused an address of " + std::to_string(url.size()) +
                      " characters (only http, https and " + kStoreScheme + " addresses open)");
    return false;
  }
  Debug::Log("Application.OpenURL: " + url);
  Urls().push_back(url);
  return true;
}

const std::vector<std::string>& Application::OpenedUrls() { return Urls(); }
void Application::ClearOpenedUrls() { Urls().clear(); }

}  // namespace engine
