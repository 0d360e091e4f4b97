#pragma once
// A one-way switch that ends every outside call waiting on it: once cancelled it stays cancelled, and its
// descriptor stays readable, so a call waiting in poll wakes at once.
#include <atomic>

namespace engine::net {

class CancelSource {
 public:
  CancelSource();
  ~CancelSource();
  CancelSource(const CancelSource&) = delete;
  CancelSource& operator=(const CancelSource&) = delete;

  void Cancel();
  bool Cancelled() const { return cancelled_.load(); }
  // Readable once cancelled; -1 when the system gave none (then only Cancelled() tells).
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::atomic<bool> cancelled_{false};
};

}  // namespace engine::net
