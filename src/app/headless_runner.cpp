#include "app/headless_runner.h"

#include <cmath>
#include <cstdio>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/persist/data_folder.h"

namespace app {

int RunHeadless(const Options& options) {
  if (options.dataDir) engine::DataFolder::Set(*options.dataDir);
  engine::Engine engine;
  // Until the game's scenes exist the runner starts an empty launch scene.
  engine.buildList = {"launch"};
  engine.sceneBuilders["launch"] = [] {};
  engine.LoadSceneNow(engine.buildList.front());
  const double seconds = options.seconds.value_or(10.0);
  const long frames = std::lround(seconds * 60.0);
  for (long i = 0; i < frames && !engine.stopped(); ++i) engine.Frame(1.0 / 60.0);
  std::printf("ran %ld frames (%.2f s of game time)\n", frames, seconds);
  return 0;
}

}  // namespace app
