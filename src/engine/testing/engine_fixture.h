#pragma once
// The headless test fixture: a fresh engine per test on a manual clock, a temporary data folder,
// scripted input, log capture, and a failure for any guard-logged exception the test did not declare.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clr/log.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"

namespace engine {

class EngineFixture : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Modules add their type registrations and reset hooks here (the game's test mains do).
  static void AddSetUpHook(std::function<void()> hook);

 protected:
  void SetUp() override;
  void TearDown() override;

  Engine& engine() { return *engine_; }
  InputFeed& input() { return engine_->inputFeed(); }
  CapturingLogSink& log() { return log_; }
  const std::string& dataPath() const { return dataPath_; }

  void Step(float dt = kFrame);
  // Whole frames of `dt` covering `seconds`.
  void RunFor(float seconds, float dt = kFrame);
  // Frames until pred holds (checked after each frame); false when maxSeconds pass first.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt = kFrame);
  void LoadSceneNow(const std::string& name);
  void RegisterScene(const std::string& name, SceneBuilder builder);

  // Declares that a guard-logged exception containing `fragment` is expected.
  void ExpectException(const std::string& fragment);

 private:
  CapturingLogSink log_;
  std::unique_ptr<Engine> engine_;
  std::string dataPath_;
  std::vector<std::string> expectedExceptions_;
};

}  // namespace engine
