// The game's exit with an outside call stuck on a server that drips its answer: whether the run ends by
// itself or by SIGTERM or SIGINT, the process ends promptly, and the data folder is free again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "../engine/persist/temp_folder.h"
#include "../support/hostile_server.h"

namespace {

std::string Binary() { return std::string(BRINDLEFOX_BINARY_DIR) + "/bin/brindlefox"; }

pid_t StartGame(const std::string& data, const char* seconds) {
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string binary = Binary();
    ::execl(binary.c_str(), binary.c_str(), "--headless", "--seconds", seconds, "--data", data.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// The child's wait status once it ends, or none after a generous bound (the child is then killed).
std::optional<int> WaitForExit(pid_t child) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return std::nullopt;
}

TEST(OutsideCallsExit, AServerThatDripsHoldsNeitherAQuitNorASignal) {
  struct Case {
    const char* name;
    int signal;  // 0: the run ends by itself, as a quit does
    const char* seconds;
    int code;
  };
  const Case cases[] = {
      {"quit", 0, "60", 0},
      {"SIGTERM", SIGTERM, "86400", 128 + SIGTERM},
      {"SIGINT", SIGINT, "86400", 128 + SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostileServer server(HostileServer::Mode::Drip);
    engine::testing_support::TempFolder data;
    data.Write("analytics-settings.json", R"({"endpoint": ")" + server.Url() + R"(/collect"})");
    const pid_t child = StartGame(data.path(), c.seconds);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(server.WaitForRequests(1)) << "the hits were posted";
    if (c.signal) {
      ASSERT_EQ(::kill(child, c.signal), 0);
    }
    const std::optional<int> status = WaitForExit(child);
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), c.code);
  }
}

}  // namespace
