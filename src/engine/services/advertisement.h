#pragma once
// The engine's ad module: a readiness test and a show call with a placement and a result callback. One
// video shows at a time. The result reaches the callback on the main thread, in the frame after the
// video closed, never inside Show. Without a provider of its own an engine has the scripted one with no
// video ready.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/ad_provider.h"

namespace engine {

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class Advertisement {
 public:
  // False without a running engine, and while a video shows.
  static bool IsReady(const std::string& placement = "");
  // Shows a video when one is ready; false (and nothing else) when none is or one already shows.
  static bool Show(const std::string& placement, ShowOptions options);
  static bool IsShowing();

  // The running engine's provider; SetProvider replaces it (a video showing under the old one is dropped
  // and its result never arrives).
  static void SetProvider(std::unique_ptr<AdProvider> provider);
  static AdProvider& Provider();
  // The provider as P, or nullptr when it is another kind (or no engine runs).
  template <class P>
  static P* ProviderAs() {
    return HasEngine() ? dynamic_cast<P*>(&Provider()) : nullptr;
  }

 private:
  static bool HasEngine();
};

}  // namespace engine
