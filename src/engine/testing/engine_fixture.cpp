#include "engine/testing/engine_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_log.h"
#include "engine/clr/date_time.h"
#include "engine/engine_types.h"
#include "engine/loop/application.h"
#include "engine/math/random.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "engine/persist/player_prefs.h"
#include "engine/persist/save_notice.h"

namespace engine {
namespace {
std::vector<std::function<void()>>& SetUpHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

void ResetStatics() {
  Random::ResetForTests();
  DateTime::SetNowForTests(std::nullopt);
  PlayerPrefs::ResetForTests();
  DataFolder::ResetForTests();
  ResetSaveNoticeForTests();
  SetKeepAsideTimeForTests(std::nullopt);
  SetReadFaultForTests("", 0);
  SetWriteFaultForTests(WriteFault::None);
  Application::ClearOpenedUrls();
}
}  // namespace

void EngineFixture::AddSetUpHook(std::function<void()> hook) { SetUpHooks().push_back(std::move(hook)); }

void EngineFixture::SetUp() {
  char pattern[] = "/tmp/brindlefox-test-XXXXXX";
  const char* dir = mkdtemp(pattern);
  ASSERT_NE(dir, nullptr) << "could not create a temporary data folder";
  dataPath_ = dir;
  ResetStatics();
  DataFolder::Set(dataPath_);
  Debug::SetSink(&log_);
  engine_ = std::make_unique<Engine>(EngineConfig{dataPath_});
  AudioLog::Current().SetRecording(true);
  RegisterEngineTypes(TypeRegistry::Global());
  for (auto& hook : SetUpHooks()) hook();
}

void EngineFixture::TearDown() {
  for (const LogLine& line : log_.Lines()) {
    if (line.level != LogLevel::Exception) continue;
    bool expected = false;
    for (const auto& fragment : expectedExceptions_)
      if (line.text.find(fragment) != std::string::npos) expected = true;
    if (!expected) ADD_FAILURE() << "undeclared exception logged: " << line.text;
  }
  engine_.reset();
  Debug::SetSink(nullptr);
  ResetStatics();
  std::error_code ec;
  std::filesystem::remove_all(dataPath_, ec);
}

void EngineFixture::Step(float dt) { engine_->Frame(dt); }

void EngineFixture::RunFor(float seconds, float dt) {
  const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
  for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

bool EngineFixture::RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
  const int frames = static_cast<int>(std::ceil(maxSeconds / dt - 1e-4f));
  for (int i = 0; i < frames; ++i) {
    engine_->Frame(dt);
    if (pred()) return true;
  }
  return false;
}

void EngineFixture::LoadSceneNow(const std::string& name) { engine_->LoadSceneNow(name); }

void EngineFixture::RegisterScene(const std::string& name, SceneBuilder builder) {
  engine_->sceneBuilders[name] = std::move(builder);
}

void EngineFixture::ExpectException(const std::string& fragment) { expectedExceptions_.push_back(fragment); }

}  // namespace engine
