/*
 * Runs the game in the terminal from start-up to exit code. Start-up is ordered: the data folder
 * is resolved and checked, the log opened in it, the folder claimed, the random generator seeded,
 * then the terminal taken and the host started. The loop runs frames until the host reports that
 * it has stopped. The log sink is a local object, so every return after it is set detaches it
 * first.
 */
#include "app/terminal_runner.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "app/data_folder_check.h"
#include "app/file_log_sink.h"
#include "app/game_host.h"
#include "app/terminal_front_end.h"
#include "core/progress/player_progress.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "engine/clr/strings.h"
#include "engine/loop/application.h"
#include "engine/math/random.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"

namespace app {

int RunTerminal(const Options& options) {
  using Clock = std::chrono::steady_clock;
  std::string dataPath;
  try {
    dataPath = engine::ResolveDataFolder(options.dataDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindlefox: %s\n", engine::EscapeInvalidUtf8(engine::DescribeException(e)).c_str());
    return kDataFolderRefused;
  }
  if (const auto refused = RefuseDataFolder(dataPath)) {
    std::fprintf(stderr, "%s\n", refused->c_str());
    return kDataFolderRefused;
  }
  engine::DataFolder::Set(dataPath);
  FileLogSink log(engine::PathCombine(dataPath, "brindlefox.log"), options.verbose);
  engine::Debug::SetSink(&log);
  // Declared outside the try so that the claim lasts for the whole run, not just for this block.
  engine::FolderLock folderLock;
  try {
    folderLock = GameHost::ClaimDataFolder(dataPath);
  } catch (const std::exception& e) {
    engine::Debug::SetSink(nullptr);
    std::fprintf(stderr, "brindlefox: %s\n", engine::EscapeInvalidUtf8(e.what()).c_str());
    return kDataFolderRefused;
  }
  engine::Random::InitState(options.seed.value_or(static_cast<int>(std::random_device{}())));

  TerminalFrontEnd frontEnd(options.developer);
  std::string error;
  if (!frontEnd.Begin(error)) {
    engine::Debug::SetSink(nullptr);
    std::fprintf(stderr, "brindlefox: %s\n", engine::EscapeInvalidUtf8(error).c_str());
    return 1;
  }
  {
    // The inner block destroys the host before the normal End below, while the front end it refers
    // to still exists.
    GameHost host(frontEnd);
    if (const int code = host.Start(options, error); code != 0) {
      // The terminal is given back before printing, so the message lands on the ordinary screen.
      frontEnd.End();
      engine::Debug::SetSink(nullptr);
      std::fprintf(stderr, "brindlefox: %s\n", engine::EscapeInvalidUtf8(error).c_str());
      return code;
    }
    // The top line shows the player's coins from the first frame, not only once play has needed them.
    PlayerProgress::Instance();
    constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
    const Clock::time_point start = Clock::now();
    // One frame back, so the first delta is 1/60 s (about 16.7 ms) rather than zero.
    Clock::time_point last = start - kFrame;
    Clock::time_point next = start;
    while (!host.stopped()) {
      if (TerminalFrontEnd::interrupted()) engine::Application::Quit();
      const Clock::time_point now = Clock::now();
      const double elapsed = std::chrono::duration<double>(now - start).count();
      // Quit is only a request: this frame still runs, and the loop ends once the host says
      // stopped.
      if (options.seconds && elapsed >= options.seconds.value()) engine::Application::Quit();
      host.Frame(elapsed, std::chrono::duration<double>(now - last).count());
      last = now;
      // Deadlines advance by a fixed step, so a late wake-up shortens the next sleep instead of
      // accumulating drift.
      next += kFrame;
      // After a stall, pace from now rather than racing to catch up.
      if (next < Clock::now() - 4 * kFrame) next = Clock::now();
      std::this_thread::sleep_until(next);
    }
    // Copied out here because the host is gone when the message is printed.
    error = host.failure();
    host.Finish();
  }
  frontEnd.End();
  if (!error.empty()) {
    engine::Debug::SetSink(nullptr);
    std::fprintf(stderr, "brindlefox: %s\n", engine::EscapeInvalidUtf8(error).c_str());
    return 2;
  }
  engine::Debug::Log("brindlefox: the terminal was restored");
  engine::Debug::SetSink(nullptr);
  return 0;
}

}  // namespace app
