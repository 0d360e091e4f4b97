/*
 * Plays a whole game run with no display: it parses the script, prepares the data folder, log,
 * lock, seed and date, then steps a GameHost frame by frame and prints a summary line. The order
 * matters, as each step relies on the ones before it, and the early returns lean on destructors to
 * undo what was set up. Process-wide state (signal handlers, log sink, date, preferences, data
 * folder) is held by scope objects. A stop signal only sets a flag, which the frame loop reads
 * between frames.
 */
#include "app/headless_runner.h"

#include <signal.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/data_folder_check.h"
#include "app/file_log_sink.h"
#include "app/game_host.h"
#include "app/input_script.h"
#include "app/null_front_end.h"
#include "engine/clr/date_time.h"
#include "engine/clr/log.h"
#include "engine/clr/strings.h"
#include "engine/math/random.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/persist/player_prefs.h"
#include "engine/persist/save_notice.h"

namespace app {
namespace {

constexpr int kFramesPerSecond = 60;

// A fresh folder for one run, removed when the run ends.
class TemporaryDataFolder {
 public:
  TemporaryDataFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "brindlefox-headless-XXXXXX").string();
    if (ec) pattern = "/tmp/brindlefox-headless-XXXXXX";
    // mkdtemp replaces the X characters in the buffer itself, so the buffer must be writable. On
    // failure path_ stays empty: the destructor then removes nothing, and RunHeadless ends with
    // code 1.
    if (const char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TemporaryDataFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Noon on a day chosen by the seed alone, within ten years from the start of 2030.
engine::DateTime SeedDate(int seed) {
  // The second remainder brings negative seeds into 0 to 3649: seed -1 gives -1, then 3649, and
  // stays 3649. Seeds 3650 apart share a date, so 0 and 3650 both give 1 January 2030.
  const long long day = ((static_cast<long long>(seed) % 3650) + 3650) % 3650;
  return engine::DateTime(2030, 1, 1, 12, 0, 0).AddTicks(day * engine::TimeSpan::TicksPerDay);
}

// The handler does nothing but store the number, in the type the language lets a signal handler
// write; all real work waits for the frame loop.
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int sig) { stopSignal = sig; }

// SIGINT and SIGTERM end the run at the next frame instead of killing it, so the temporary data folder is
// still removed; the previous handlers come back afterwards.
class StopSignals {
 public:
  StopSignals() {
    // Cleared before the handlers go in, so a signal left from an earlier run in the same process
    // does not end this one, and one arriving right after is not lost.
    stopSignal = 0;
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &previousInt_);
    sigaction(SIGTERM, &stop, &previousTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  static int received() { return stopSignal; }

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

// Whatever happens, the date seam and the log are the process's own again afterwards.
struct RestoreStatics {
  ~RestoreStatics() {
    engine::DateTime::SetNowForTests(std::nullopt);
    engine::Debug::SetSink(nullptr);
    engine::PlayerPrefs::ResetForTests();
    engine::DataFolder::ResetForTests();
  }
};

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  std::vector<ScriptEvent> script;
  // The script is read and parsed before anything process-wide is touched, so a bad one returns
  // with nothing to undo. Every script error is printed, not just the first.
  if (options.inputFile) {
    std::optional<std::string> text;
    try {
      text = engine::ReadFileBytes(options.inputFile.value(), engine::kMaxReadBytes, engine::Links::Follow);
    } catch (const std::exception&) {
      text.reset();
    }
    if (!text) {
      err << "brindlefox: cannot read the input script " << options.inputFile.value() << "\n";
      return 2;
    }
    InputScript parsed = ParseInputScript(text.value());
    if (!parsed.ok()) {
      for (const ScriptError& e : parsed.errors) err << options.inputFile.value() << ":" << e.line << ": " << e.message << "\n";
      return 2;
    }
    script = std::move(parsed.events);
  }

  if (options.dataDir)
    if (const auto refused = RefuseDataFolder(options.dataDir.value())) {
      err << refused.value() << "\n";
      return kDataFolderRefused;
    }
  // Locals are destroyed in reverse order, so these come first on purpose. The temporary folder
  // goes while the stop handlers are still in place, and a signal during its removal cannot kill
  // the process halfway.
  StopSignals signals;
  RestoreStatics restore;
  std::unique_ptr<TemporaryDataFolder> temporary;
  if (options.dataDir) {
    engine::DataFolder::Set(options.dataDir.value());
  } else {
    temporary = std::make_unique<TemporaryDataFolder>();
    if (temporary->path().empty()) {
      err << "brindlefox: cannot create a temporary data folder (pass --data DIR)\n";
      return 1;
    }
    engine::DataFolder::Set(temporary->path());
  }
  engine::PlayerPrefs::ResetForTests();
  FileLogSink log(engine::PathCombine(engine::DataFolder::Path(), "brindlefox.log"), options.verbose);
  engine::Debug::SetSink(&log);
  // Declared after the temporary folder and before the host: the host is destroyed first, then the
  // lock, and only then is the folder removed.
  engine::FolderLock folderLock;
  try {
    folderLock = GameHost::ClaimDataFolder(engine::DataFolder::Path());
  } catch (const std::exception& e) {
    err << "brindlefox: " << engine::EscapeInvalidUtf8(e.what()) << "\n";
    return 2;
  }

  const int seed = options.seed.value_or(0);
  // The generator and the date are fixed before the host starts, so whatever the first scene draws
  // or dates already depends on the seed.
  engine::Random::InitState(seed);
  const engine::DateTime date = SeedDate(seed);
  engine::DateTime::SetNowForTests(date);

  NullFrontEnd frontEnd(std::move(script));
  GameHost host(frontEnd);
  std::string error;
  if (const int code = host.Start(options, error); code != 0) {
    err << "brindlefox: " << engine::EscapeInvalidUtf8(error) << "\n";
    return code;
  }
  const double seconds = options.seconds.value_or(10.0);
  // Rounded to the nearest whole frame: 10 seconds give 600 frames, and 0.99 seconds (59.4) give
  // 59.
  const long frames = std::lround(seconds * kFramesPerSecond);
  const double dt = 1.0 / kFramesPerSecond;
  for (long i = 0; i < frames && !host.stopped() && StopSignals::received() == 0; ++i) {
    // Worked out from the frame number each time, multiplying before dividing, so the lost
    // fraction stays below one tick. Adding a rounded step per frame would drift.
    engine::DateTime::SetNowForTests(date.AddTicks(i * engine::TimeSpan::TicksPerSecond / kFramesPerSecond));
    host.Frame(static_cast<double>(i) / kFramesPerSecond, dt);
  }
  // A failed scene load ends the run here, before Finish, and prints no summary line.
  if (!host.failure().empty()) {
    err << "brindlefox: " << engine::EscapeInvalidUtf8(host.failure()) << "\n";
    return 2;
  }
  host.Finish();
  frontEnd.End();
  // Looked at after Finish, so a stopped run still flushes its preferences, though it prints no
  // summary. SIGINT (2) gives 130 and SIGTERM (15) gives 143.
  if (const int sig = StopSignals::received(); sig != 0) {
    err << "brindlefox: stopped by signal " << sig << "\n";
    return 128 + sig;
  }
  GameState state;
  if (!engine::GuardedCall([&] { state = host.State(); })) {
    err << "brindlefox: the final state could not be read (see brindlefox.log)\n";
    return 1;
  }
  // What the line shows must be what the disk holds: files whose last save failed are named, and fail the run.
  if (const std::vector<engine::SaveFailure>& unsaved = engine::SaveFailures(); !unsaved.empty()) {
    std::string names;
    for (const engine::SaveFailure& f : unsaved) {
      // The summary line carries bare file names joined by commas, while the error stream gets the
      // full path and reason of each.
      names += (names.empty() ? "" : ",") + std::filesystem::path(f.path).filename().string();
      err << "brindlefox: the last save of " << engine::EscapeInvalidUtf8(f.path)
          << " failed: " << engine::EscapeInvalidUtf8(f.reason) << "\n";
    }
    out << SummaryLine(state) << " unsaved=" << engine::EscapeInvalidUtf8(names) << "\n";
    return kLastSaveFailed;
  }
  out << SummaryLine(state) << "\n";
  return 0;
}

}  // namespace app
