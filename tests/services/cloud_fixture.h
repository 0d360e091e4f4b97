#pragma once
// The game fixture with a settings file pointing the cloud client at a loopback backend, and frames run
// until what a test expects has happened (the answers come from real sockets, so in real time).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/persist/file_io.h"
#include "loopback_backend.h"
#include "../support/game_fixture.h"

class CloudFixture : public GameFixture {
 protected:
  static constexpr const char* Bucket = "brindlefox-bucket";

  void WriteSettings(const std::string& json) {
    engine::WriteFileAtomic(engine::PathCombine(dataPath(), "cloud_settings.json"), json);
  }

  // Every endpoint at the loopback backend (started here), or at `url` when given.
  void UseBackend(double timeoutSeconds = 10.0, std::string url = {}) {
    if (url.empty()) {
      backend = std::make_unique<LoopbackBackend>();
      url = backend->Url();
    }
    WriteSettings(R"({"identityPoolId":"eu-west-1:pool","region":"eu-west-1","bucketName":")" + std::string(Bucket) +
                  R"(","identityEndpoint":")" + url + R"(","functionEndpoint":")" + url +
                  R"(","storageEndpoint":")" + url + R"(","timeoutSeconds":)" + std::to_string(timeoutSeconds) + "}");
  }

  // Frames until pred holds; false after a generous deadline of wall time.
  bool StepUntil(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A few more frames, so a second completion of one call would have shown.
  void StepAFew() {
    for (int i = 0; i < 5; ++i) Step();
  }

  // Makes one call through `call` (given the done to pass on) and waits for its reply, which must come
  // exactly once.
  template <class Reply, class Call>
  Reply AwaitOne(Call call, const std::string& what = {}) {
    std::vector<Reply> replies;
    call([&replies](const Reply& r) { replies.push_back(r); });
    EXPECT_TRUE(replies.empty()) << what << ": completions never run inside the asking call";
    EXPECT_TRUE(StepUntil([&] { return !replies.empty(); })) << what << ": no reply";
    StepAFew();
    EXPECT_EQ(replies.size(), 1u) << what << ": each call completes exactly once";
    return replies.empty() ? Reply() : replies.front();
  }

  std::unique_ptr<LoopbackBackend> backend;
};
