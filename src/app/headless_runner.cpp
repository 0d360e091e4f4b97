#include "app/headless_runner.h"

#include <cmath>
#include <cstdio>

#include "app/content_types.h"
#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/persist/data_folder.h"
#include "engine/scene/content_loader.h"

namespace app {

int RunHeadless(const Options& options) {
  if (options.dataDir) engine::DataFolder::Set(options.dataDir.value());
  engine::Engine engine;
  RegisterContentTypes(engine::TypeRegistry::Global());
  const std::string contentDir = options.contentDir.value_or(DefaultContentDir());
  try {
    engine::ContentLoader::LoadBuild(contentDir);
  } catch (const engine::ContentError& e) {
    for (const engine::ContentIssue& issue : e.issues()) std::fprintf(stderr, "%s\n", issue.ToString().c_str());
    std::fprintf(stderr, "brindlefox: the content in %s does not load (see --check-content)\n", contentDir.c_str());
    return 1;
  }
  engine.LoadSceneNow(engine.buildList.front());
  const double seconds = options.seconds.value_or(10.0);
  const long frames = std::lround(seconds * 60.0);
  for (long i = 0; i < frames && !engine.stopped(); ++i) engine.Frame(1.0 / 60.0);
  std::printf("ran %ld frames (%.2f s of game time)\n", frames, seconds);
  return 0;
}

}  // namespace app
