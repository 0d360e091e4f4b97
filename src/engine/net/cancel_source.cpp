#include "engine/net/cancel_source.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace engine::net {

CancelSource::CancelSource() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CancelSource::~CancelSource() {
  if (fd_ >= 0) ::close(fd_);
}

void CancelSource::Cancel() {
  if (cancelled_.exchange(true)) return;
  if (fd_ < 0) return;
  const std::uint64_t one = 1;
  // Never read back: the descriptor stays readable for every waiter.
  [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

}  // namespace engine::net
