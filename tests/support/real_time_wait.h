#pragma once
// Waits in real time for what another thread does (a loopback server, a worker): true as soon as `pred`
// holds, false after a deadline generous enough for a loaded machine. Never a fixed sleep.
#include <chrono>
#include <functional>
#include <thread>

inline bool WaitInRealTime(const std::function<bool()>& pred, std::chrono::seconds deadline = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
