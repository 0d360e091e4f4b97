#include "engine/net/http_client.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pthread.h>
#include <strings.h>

#include <csignal>
#include <ctime>

#include "engine/loop/application.h"
#include "engine/net/http_reply_reader.h"
#include "engine/net/socket_stream.h"

namespace engine::net {

namespace {

// Holds SIGPIPE back from this thread while an exchange runs and takes away one it raised, so a peer that
// hangs up mid-request ends the call, never the process (TLS writes go through write(2), where no flag
// can ask for silence).
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeGuard() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
  bool wasPending_ = false;
};

}  // namespace

std::optional<Endpoint> Endpoint::Parse(std::string_view url) {
  Endpoint e;
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  e.scheme = std::string(url.substr(0, sep));
  // The comparison is case-sensitive, so an upper-case scheme is refused.
  if (e.scheme != "http" && e.scheme != "https") return std::nullopt;
  e.port = e.scheme == "https" ? 443 : 80;
  std::string_view rest = url.substr(sep + 3);
  // Only one slash is removed; a longer path fails the host check below, which allows no slash.
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  const std::size_t colon = rest.rfind(':');
  std::string_view host = rest;
  if (colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    const std::string_view port = rest.substr(colon + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must use up the whole text after the colon, so an empty port, "80a", 0 and 70000
    // are refused.
    if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
    e.port = value;
  }
  const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.';
  });
  if (!hostOk) return std::nullopt;
  e.host = std::string(host);
  return e;
}

std::string Endpoint::HostHeader() const {
  const int ownPort = scheme == "https" ? 443 : 80;
  return port == ownPort ? host : host + ":" + std::to_string(port);
}

std::string HttpResponse::Header(std::string_view name) const {
  // Sizes are compared first because strncasecmp looks at no more than name.size() characters and
  // would accept a longer key with the same beginning.
  for (const auto& [key, value] : headers)
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  return {};
}

HttpLimits HttpLimits::Within(double seconds, std::size_t maxReplyBytes, std::shared_ptr<const CancelSource> cancel) {
  HttpLimits limits;
  const double bounded = std::clamp(seconds, 0.0, 24.0 * 3600);
  limits.deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(bounded));
  limits.maxReplyBytes = maxReplyBytes;
  limits.cancel = std::move(cancel);
  return limits;
}

std::string HttpClient::UserAgent() { return std::string(Application::productName()) + "/" + Application::version(); }

HttpResponse HttpClient::Send(const Endpoint& endpoint, const SignableRequest& request, const HttpLimits& limits) {
  const SigpipeGuard sigpipeGuard;
  HttpResponse response;
  std::string error;
  const std::unique_ptr<SocketStream> stream = SocketStream::Open(endpoint, limits.deadline, limits.cancel, error);
  if (!stream) {
    response.transportError = error;
    return response;
  }

  std::string head = request.method;
  head += ' ';
  head += request.path.empty() ? "/" : request.path;
  const std::string query = SigV4Signer::WireQuery(request);
  if (!query.empty()) {
    head += '?';
    head += query;
  }
  head += " HTTP/1.1\r\n";
  bool namesItself = false;
  for (const auto& [name, value] : request.headers) {
    // The framing headers are this client's own.
    if (strcasecmp(name.c_str(), "content-length") == 0 || strcasecmp(name.c_str(), "connection") == 0) continue;
    namesItself = namesItself || strcasecmp(name.c_str(), "user-agent") == 0;
    head += name + ": " + value + "\r\n";
  }
  // Unsigned, so a signed request's signature still holds.
  if (!namesItself) head += "User-Agent: " + UserAgent() + "\r\n";
  if (request.method != "GET" || !request.body.empty()) head += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";

  bool peerSpoke = false;
  std::string sendError;
  const bool sent = stream->WriteAll(head, peerSpoke, sendError) &&
                    (peerSpoke || stream->WriteAll(request.body, peerSpoke, sendError));
  // A peer that spoke early stopped the writes short of the end.
  response.requestSent = sent && !peerSpoke;

  // Read even after a failed write: a peer that refuses a large request often answers before it hangs up.
  HttpReplyReader reader(limits.maxReplyBytes);
  char buffer[16 * 1024];
  for (;;) {
    const long got = stream->Read(buffer, sizeof buffer, error);
    if (got < 0) break;
    if (got == 0) {
      reader.End();
      break;
    }
    if (!reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got)))) break;
  }
  if (reader.HasStatus()) {
    response.status = reader.status();
    response.headers = reader.headers();
  }
  if (reader.Done()) {
    response.body = std::move(reader.body());
    return response;
  }
  if (!sent && !reader.HasStatus()) response.transportError = "the request was not sent (" + sendError + ")";
  else response.transportError = reader.Failed() ? reader.error() : error;
  return response;
}

}  // namespace engine::net
