#pragma once
// A loopback HTTP peer that misbehaves on purpose, for the outside-call tests: it drips its reply a byte
// at a time, stalls after the request, hangs up in the middle of the request body, refuses a request with
// 413 before the body is through, or answers a reply far larger than any limit (streamed from one small
// buffer, never held). Each connection runs on its own thread until the client goes or the server stops.
// Given a certificate and key, it hangs up or refuses over TLS instead (those two modes only).
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "real_time_wait.h"

class HostileServer {
 public:
  enum class Mode { Drip, Stall, HangUpMidBody, Refuse413, Huge };
  // How a Huge reply says where its body ends.
  enum class Framing { Length, Chunked, UntilClose };

  static constexpr std::size_t kHugeBytes = std::size_t{500} << 20;

  explicit HostileServer(Mode mode, Framing framing = Framing::Length, const std::string& certPath = {},
                         const std::string& keyPath = {})
      : mode_(mode), framing_(framing) {
    if (!certPath.empty()) {
      tls_ = SSL_CTX_new(TLS_server_method());
      SSL_CTX_use_certificate_file(tls_, certPath.c_str(), SSL_FILETYPE_PEM);
      SSL_CTX_use_PrivateKey_file(tls_, keyPath.c_str(), SSL_FILETYPE_PEM);
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 64);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (::pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~HostileServer() {
    stopping_ = true;
    [[maybe_unused]] const ssize_t w = ::write(stop_[1], "x", 1);
    acceptor_.join();
    std::vector<std::thread> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers.swap(handlers_);
    }
    for (std::thread& t : handlers) t.join();
    ::close(listener_);
    ::close(stop_[0]);
    ::close(stop_[1]);
    if (tls_) SSL_CTX_free(tls_);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  int Connections() const { return connections_; }
  // Requests whose head arrived in full.
  int Requests() const { return requests_; }
  // Body bytes of Huge replies that went out before the client stopped reading.
  std::size_t BodyBytesSent() const { return bodyBytesSent_; }
  bool WaitForRequests(int n) { return WaitInRealTime([&] { return requests_ >= n; }); }
  // Connections the server is done with, the client gone or the reply over.
  bool WaitForHandled(int n) { return WaitInRealTime([&] { return handled_ >= n; }); }

 private:
  // Waits for `events` on fd or the stop; false on the stop.
  bool Wait(int fd, short events) const {
    pollfd fds[2] = {{fd, events, 0}, {stop_[0], POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents) return false;
      if (fds[0].revents) return true;
    }
  }

  bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
      if (!Wait(fd, POLLOUT)) return false;
      const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (sent <= 0) return false;
      data += sent;
      size -= static_cast<std::size_t>(sent);
    }
    return true;
  }

  // The request's head; false when the client went or the server stops first.
  bool ReadHead(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (!Wait(fd, POLLIN)) return false;
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (got <= 0) return false;
      head.append(buffer, static_cast<std::size_t>(got));
    }
    ++requests_;
    return true;
  }

  // Holds the connection, reading and dropping what comes, until the client closes or the server stops.
  void Hold(int fd) {
    char buffer[4096];
    while (Wait(fd, POLLIN)) {
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return;
    }
  }

  // Closes with a reset, as a server does that will not read the rest of the request.
  static void Reset(int fd) {
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(fd);
  }

  void Drip(int fd) {
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    for (std::size_t i = 0; !stopping_; ++i) {
      const char byte = i < reply.size() ? reply[i] : 'x';
      if (!SendAll(fd, &byte, 1)) return;
      // One byte every 50 ms: each read gets something long before any per-read timeout.
      pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(fds, 2, 50) > 0) {
        if (fds[1].revents) return;
        char sink[4096];
        if (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) == 0) return;
      }
    }
  }

  void Huge(int fd) {
    std::string head = "HTTP/1.1 200 OK\r\n";
    if (framing_ == Framing::Length) head += "Content-Length: " + std::to_string(kHugeBytes) + "\r\n";
    if (framing_ == Framing::Chunked) head += "Transfer-Encoding: chunked\r\n";
    head += "Connection: close\r\n\r\n";
    if (!SendAll(fd, head.data(), head.size())) return;
    static const std::string block(64 * 1024, 'x');
    static const std::string chunkHead = "10000\r\n";
    for (std::size_t sent = 0; sent < kHugeBytes;) {
      if (framing_ == Framing::Chunked && !SendAll(fd, chunkHead.data(), chunkHead.size())) return;
      if (!SendAll(fd, block.data(), block.size())) return;
      if (framing_ == Framing::Chunked && !SendAll(fd, "\r\n", 2)) return;
      sent += block.size();
      bodyBytesSent_ += block.size();
    }
  }

  // Shakes hands, reads the request's head, then hangs up or refuses as the plain modes do. Blocking: the
  // client under test always sends its request.
  void ServeTls(int fd) {
    SSL* ssl = SSL_new(tls_);
    SSL_set_fd(ssl, fd);
    std::string head;
    char buffer[4096];
    if (SSL_accept(ssl) == 1) {
      while (head.find("\r\n\r\n") == std::string::npos) {
        const int got = SSL_read(ssl, buffer, sizeof buffer);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
      }
    }
    if (head.find("\r\n\r\n") != std::string::npos) {
      ++requests_;
      const std::string reply = "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      if (mode_ == Mode::Refuse413) SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
    }
    SSL_free(ssl);
    Reset(fd);
    ++handled_;
  }

  void Serve(int fd) {
    if (tls_) {
      ServeTls(fd);
      return;
    }
    if (ReadHead(fd)) {
      switch (mode_) {
        case Mode::Drip: Drip(fd); break;
        case Mode::Stall: Hold(fd); break;
        case Mode::HangUpMidBody: Reset(fd); ++handled_; return;
        case Mode::Refuse413: {
          const std::string reply = "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
          SendAll(fd, reply.data(), reply.size());
          Reset(fd);
          ++handled_;
          return;
        }
        case Mode::Huge: Huge(fd); break;
      }
    }
    ::close(fd);
    ++handled_;
  }

  void Accept() {
    while (Wait(listener_, POLLIN)) {
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++connections_;
      std::lock_guard lock(mutex_);
      handlers_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  const Mode mode_;
  const Framing framing_;
  SSL_CTX* tls_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  int stop_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> requests_{0};
  std::atomic<int> handled_{0};
  std::atomic<std::size_t> bodyBytesSent_{0};
  std::mutex mutex_;
  std::thread acceptor_;
  std::vector<std::thread> handlers_;
};
