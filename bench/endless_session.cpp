// A long endless session through the headless runner's frame (the game host with the view built every
// frame), played by a scripted player that keeps a run going and plays again after a catch. The cost of a
// frame in the first and in the twentieth simulated minute, and their ratio: a frame must cost what
// changes, not what the run has built behind the player (goals: at most 83 us a frame, ratio <= 1.25).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/content_types.h"
#include "app/game_host.h"
#include "endless_player.h"
#include "engine/clr/date_time.h"
#include "engine/clr/log.h"
#include "engine/math/random.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/player_prefs.h"
#include "ratio_main.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr long kFramesPerMinute = 60L * kFramesPerSecond;
constexpr double kFrame = 1.0 / kFramesPerSecond;

class SilentSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel level, std::string_view) override {
    if (level == engine::LogLevel::Exception) ++exceptions;
  }
  int exceptions = 0;
};

// One session from the menu scene, with a fresh data folder, a fixed seed and a fixed date.
class Session {
 public:
  Session() : host_(player_) {
    folder_ = std::filesystem::temp_directory_path() / ("brindlefox-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::DataFolder::Set(folder_.string());
    engine::PlayerPrefs::ResetForTests();
    engine::Debug::SetSink(&sink_);
    engine::Random::InitState(7);
    engine::DateTime::SetNowForTests(date_);
    app::Options options;
    options.scene = "menu";
    options.seed = 7;
    std::string error;
    if (host_.Start(options, error) != 0) error_ = error.empty() ? "the game did not start" : error;
  }
  ~Session() {
    host_.Finish();
    engine::Debug::SetSink(nullptr);
    engine::DateTime::SetNowForTests(std::nullopt);
    engine::PlayerPrefs::ResetForTests();
    engine::DataFolder::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void Frame() {
    engine::DateTime::SetNowForTests(date_.AddTicks(frame_ * engine::TimeSpan::TicksPerSecond / kFramesPerSecond));
    host_.Frame(static_cast<double>(frame_) / kFramesPerSecond, kFrame);
    ++frame_;
  }
  void RunTo(long frame) {
    while (frame_ < frame && !host_.stopped()) Frame();
  }

  const std::string& error() const { return error_; }
  bool stopped() const { return host_.stopped(); }
  const bench::EndlessPlayer& player() const { return player_; }
  std::size_t liveObjects() { return host_.engine().LiveObjectCount(); }
  int exceptions() const { return sink_.exceptions; }

 private:
  std::filesystem::path folder_;
  SilentSink sink_;
  engine::DateTime date_ = engine::DateTime(2030, 1, 1, 12, 0, 0);
  bench::EndlessPlayer player_;
  app::GameHost host_;
  std::string error_;
  long frame_ = 0;
};

// Times the frames of simulated minute `minute` (1-based); the session is played up to it untimed.
void BM_EndlessSessionMinute(benchmark::State& state) {
  const long minute = state.range(0);
  Session session;
  if (!session.error().empty()) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  session.RunTo((minute - 1) * kFramesPerMinute);
  for (auto _ : state) session.Frame();
  if (session.stopped()) state.SkipWithError("the game stopped");
  if (session.exceptions() > 0) state.SkipWithError("play threw; run the game with this seed to see the log");
  state.counters["liveObjects"] = static_cast<double>(session.liveObjects());
  state.counters["restarts"] = session.player().restarts();
  state.counters["steps"] = session.player().steps();
  state.counters["bestScore"] = session.player().bestScore();
}
BENCHMARK(BM_EndlessSessionMinute)
    ->ArgName("minute")
    ->Arg(1)
    ->Arg(20)
    ->Iterations(kFramesPerMinute)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_EndlessSessionMinute/minute:20/iterations:3600",
                                "BM_EndlessSessionMinute/minute:1/iterations:3600",
                                "endless session, minute 20 / minute 1", 1.25}});
}
