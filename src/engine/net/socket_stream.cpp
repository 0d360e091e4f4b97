/*
 * Drives a non-blocking socket, with OpenSSL on top for https, as if it blocked: an operation is
 * tried, and when it cannot go on, Wait polls until the socket is ready, then it is tried again.
 * Open looks up the host, tries its addresses in turn and runs the handshake, so a stream it
 * returns is ready for WriteAll and Read. The deadline is one point in time shared by all of them,
 * so time spent connecting is no longer there for reading.
 */
#include "engine/net/socket_stream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/net/http_client.h"

namespace engine::net {

namespace {

std::string SystemError(const char* what, int code) { return std::string(what) + ": " + std::strerror(code); }

std::string TlsError(const char* what) {
  // Takes the oldest queued error and drops the rest, so that a later failure is not reported with
  // this one's text. An empty queue leaves just the label.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return what;
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return std::string(what) + ": " + text;
}

bool IsIpLiteral(const std::string& host) {
  unsigned char address[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

}  // namespace

// The stream owns `fd` from here on and closes it in the destructor.
SocketStream::SocketStream(int fd, Deadline deadline, std::shared_ptr<const CancelSource> cancel)
    : fd_(fd), deadline_(deadline), cancel_(std::move(cancel)) {}

SocketStream::~SocketStream() {
  // Either pointer is null for a plain stream or a handshake that stopped early, so Open and
  // Handshake can simply return on failure and leave the cleanup to this.
  if (ssl_) SSL_free(ssl_);
  if (context_) SSL_CTX_free(context_);
  if (fd_ >= 0) ::close(fd_);
}

bool SocketStream::Wait(short events, std::string& error, short* seen) const {
  for (;;) {
    if (cancel_ && cancel_->Cancelled()) {
      error = "cancelled";
      return false;
    }
    // Worked out anew on each pass, so a poll cut short by a signal or by the cap goes on with
    // only the time that remains.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      error = "timed out";
      return false;
    }
    // poll ignores a negative descriptor and reports nothing for it, so the same two entries serve
    // with or without a cancel source.
    pollfd fds[2] = {{fd_, events, 0}, {cancel_ ? cancel_->fd() : -1, POLLIN, 0}};
    // Without a cancel descriptor the flag is still looked at, at least every 100 ms.
    const long long cap = cancel_ && cancel_->fd() < 0 ? 100 : INT_MAX;
    // The remaining time was rounded down, so one millisecond is added to keep poll from waking
    // early: 20.7 ms left reads as 20 and waits 21. The cap also keeps the value within an int.
    const int timeout = static_cast<int>(std::min<long long>(left.count() + 1, cap));
    const int ready = ::poll(fds, 2, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      error = SystemError("poll", errno);
      return false;
    }
    if (fds[1].revents & POLLIN) {
      error = "cancelled";
      return false;
    }
    // Errors and hang-ups are reported even though not asked for, and count as ready; the caller's
    // next socket call then finds the actual failure. A poll that merely ran out goes round to the
    // deadline check.
    if (fds[0].revents != 0) {
      if (seen) *seen = fds[0].revents;
      return true;
    }
  }
}

std::unique_ptr<SocketStream> SocketStream::Open(const Endpoint& endpoint, Deadline deadline,
                                                 std::shared_ptr<const CancelSource> cancel, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(endpoint.port);
  if (const int code = ::getaddrinfo(endpoint.host.c_str(), port.c_str(), &hints, &found); code != 0) {
    error = "cannot find " + endpoint.host + ": " + gai_strerror(code);
    return nullptr;
  }
  std::unique_ptr<SocketStream> stream;
  // Stands only if the list is empty; each address that fails overwrites it, so the last reason is
  // the one returned.
  error = "no address for " + endpoint.host;
  for (addrinfo* a = found; a && !stream; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      error = SystemError("socket", errno);
      continue;
    }
    // Owned before connecting, so every `continue` or `break` below closes the descriptor.
    auto candidate = std::unique_ptr<SocketStream>(new SocketStream(fd, deadline, cancel));
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      if (errno != EINPROGRESS) {
        error = SystemError("connect", errno);
        continue;
      }
      // Leaves the loop instead of trying the next address, since the deadline and the cancel
      // source are shared by all of them.
      if (!candidate->Wait(POLLOUT, error)) break;
      // Writable means only that the attempt has finished; SO_ERROR tells how. A refused
      // connection shows up here and moves on to the next address.
      int code = 0;
      socklen_t length = sizeof code;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length);
      if (code != 0) {
        error = SystemError("connect", code);
        continue;
      }
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    stream = std::move(candidate);
  }
  ::freeaddrinfo(found);
  if (!stream) return nullptr;
  if (endpoint.scheme == "https" && !stream->Handshake(endpoint.host, error)) return nullptr;
  // Drops the text preset above or left by addresses that failed before one connected.
  error.clear();
  return stream;
}

bool SocketStream::Handshake(const std::string& host, std::string& error) {
  ERR_clear_error();
  context_ = SSL_CTX_new(TLS_client_method());
  if (!context_) {
    error = TlsError("no TLS context");
    return false;
  }
  SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
  // The system's trusted certificates (SSL_CERT_FILE and SSL_CERT_DIR name others), read per call.
  SSL_CTX_set_default_verify_paths(context_);
  SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
  ssl_ = SSL_new(context_);
  if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) {
    error = TlsError("no TLS session");
    return false;
  }
  // An address is checked against the certificate's IP entries and sent without a server name, an
  // extension that carries host names only. Either form must be set before SSL_connect.
  if (IsIpLiteral(host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str());
  } else {
    SSL_set_tlsext_host_name(ssl_, host.c_str());
    SSL_set1_host(ssl_, host.c_str());
  }
  for (;;) {
    const int result = SSL_connect(ssl_);
    if (result == 1) return true;
    const int reason = SSL_get_error(ssl_, result);
    if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
      // The handshake goes both ways, so the wait follows what OpenSSL asks for, and the next
      // SSL_connect resumes where this one stopped.
      if (!Wait(reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, error)) return false;
      continue;
    }
    // Looked at first because it names the cause, such as an expired certificate, where the error
    // queue would give only a general verification failure.
    const long verified = SSL_get_verify_result(ssl_);
    error = verified != X509_V_OK ? std::string("the certificate is not trusted: ") + X509_verify_cert_error_string(verified)
                                  : TlsError("the TLS handshake failed");
    return false;
  }
}

bool SocketStream::WriteAll(std::string_view bytes, bool& peerSpoke, std::string& error) {
  peerSpoke = false;
  while (!bytes.empty()) {
    if (ssl_) {
      ERR_clear_error();
      // SSL_write takes an int length, so a call offers at most 1 MiB. After a wait `bytes` is
      // unchanged, so the retry repeats the same pointer and length, as OpenSSL requires.
      const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20));
      const int written = SSL_write(ssl_, bytes.data(), chunk);
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
        continue;
      }
      const int reason = SSL_get_error(ssl_, written);
      if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
        if (!Wait(reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, error)) return false;
        continue;
      }
      error = reason == SSL_ERROR_SYSCALL && errno != 0 ? SystemError("send", errno) : TlsError("send");
      return false;
    }
    const ssize_t written = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      error = SystemError("send", errno);
      return false;
    }
    short seen = 0;
    // Reached once the socket's send buffer is full, so a request that fits in it goes out without
    // a look for an early reply.
    if (!Wait(POLLOUT | POLLIN, error, &seen)) return false;
    // A reply before the request is through: the peer will read no more of it.
    if (seen & POLLIN) {
      // True is returned with bytes still unsent; `peerSpoke` is what tells this from a complete
      // write.
      peerSpoke = true;
      return true;
    }
  }
  return true;
}

long SocketStream::Read(char* buffer, std::size_t size, std::string& error) {
  for (;;) {
    if (ssl_) {
      ERR_clear_error();
      // Read before any wait: OpenSSL may already hold decrypted bytes that poll on the socket
      // cannot see.
      const int got = SSL_read(ssl_, buffer, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
      if (got > 0) return got;
      const int reason = SSL_get_error(ssl_, got);
      if (reason == SSL_ERROR_ZERO_RETURN) return 0;
      if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
        if (!Wait(reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, error)) return -1;
        continue;
      }
      // A peer that closes without the TLS goodbye has still ended its reply.
      if (reason == SSL_ERROR_SYSCALL && ERR_peek_error() == 0 && errno == 0) return 0;
      // Set before the check below, which searches this text. When that check returns 0 the text
      // stays in `error`, so callers must go by the return value.
      error = reason == SSL_ERROR_SYSCALL && errno != 0 ? SystemError("recv", errno) : TlsError("recv");
      // OpenSSL 3 reports a missing goodbye as an unexpected end of file.
      if (error.find("unexpected eof") != std::string::npos) return 0;
      return -1;
    }
    const ssize_t got = ::recv(fd_, buffer, size, 0);
    // Zero means the peer closed, so `size` must not be zero, or an empty read would look like the
    // end.
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      error = SystemError("recv", errno);
      return -1;
    }
    if (!Wait(POLLIN, error)) return -1;
  }
}

}  // namespace engine::net
