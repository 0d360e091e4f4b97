#pragma once
// One TCP connection, plain or TLS, whose every wait (connect, handshake, each write and read) ends by a
// fixed deadline or when a cancel source fires, whichever is first: a peer that drips or stalls can hold
// a call no longer than its deadline, and the engine's exit can end it at once. Plain writes never raise
// SIGPIPE on a closed peer; they fail instead (HttpClient guards the TLS ones).
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/cancel_source.h"

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace engine::net {

struct Endpoint;
using Deadline = std::chrono::steady_clock::time_point;

class SocketStream {
 public:
  // Connected (and for https, the certificate checked against the host) before the deadline; none with
  // the reason in `error`. The host name lookup is the system's and cannot be cut short.
  static std::unique_ptr<SocketStream> Open(const Endpoint& endpoint, Deadline deadline,
                                            std::shared_ptr<const CancelSource> cancel, std::string& error);
  ~SocketStream();
  SocketStream(const SocketStream&) = delete;
  SocketStream& operator=(const SocketStream&) = delete;

  // Writes all of `bytes`; false with `error` when it cannot. Stops early, with `peerSpoke` set, when a
  // plain peer starts its reply before the request is through (an early refusal such as 413).
  bool WriteAll(std::string_view bytes, bool& peerSpoke, std::string& error);
  // Up to `size` bytes; 0 when the peer closed, -1 with `error` on a failure or the deadline.
  long Read(char* buffer, std::size_t size, std::string& error);

 private:
  SocketStream(int fd, Deadline deadline, std::shared_ptr<const CancelSource> cancel);
  // Waits for `events` on the socket; false with `error` at the deadline or a cancel.
  bool Wait(short events, std::string& error, short* seen = nullptr) const;
  bool Handshake(const std::string& host, std::string& error);

  int fd_ = -1;
  Deadline deadline_;
  std::shared_ptr<const CancelSource> cancel_;
  SSL_CTX* context_ = nullptr;
  SSL* ssl_ = nullptr;
};

}  // namespace engine::net
