#pragma once
// One blocking HTTP/1.1 or HTTPS exchange, for the outside-call workers (never the frame). The whole
// exchange (connect, send, receive) ends by one deadline or at a cancel, and the reply is read no further
// than a size limit. A transport failure (no connection, refused, timed out, a bad certificate, a reply
// too large) is told apart from an HTTP error status, and a failure before the whole request went out
// from one after it, when the server may have acted on it. Every request names the product
// ("Name/version") as its User-Agent unless it names its own. The calling thread never gets SIGPIPE.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/cancel_source.h"
#include "engine/net/sigv4_signer.h"

namespace engine::net {

struct Endpoint {
  std::string scheme = "https";
  std::string host;
  int port = 443;

  // "https://host", "http://127.0.0.1:8080" (a trailing '/' is allowed); none for anything else.
  static std::optional<Endpoint> Parse(std::string_view url);
  // The Host header: the port only when it is not the scheme's own.
  std::string HostHeader() const;
};

struct HttpLimits {
  // Replies are small JSON records; a megabyte is far past any of them.
  static constexpr std::size_t kDefaultMaxReplyBytes = 1 << 20;

  std::chrono::steady_clock::time_point deadline;
  std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
  // Ends the exchange at once when it fires; may be none.
  std::shared_ptr<const CancelSource> cancel;

  // A deadline `seconds` from now.
  static HttpLimits Within(double seconds, std::size_t maxReplyBytes = kDefaultMaxReplyBytes,
                           std::shared_ptr<const CancelSource> cancel = nullptr);
};

struct HttpResponse {
  // Empty when the exchange completed; then status and body are the server's. A reply that failed after
  // its status line (too large, cut short) keeps the status beside the error.
  std::string transportError;
  int status = 0;
  // Every byte of the request was handed to the connection: a failure after that is ambiguous, since the
  // server may have received and acted on the request.
  bool requestSent = false;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  bool Completed() const { return transportError.empty(); }
  bool Ok() const { return Completed() && status >= 200 && status < 300; }
  // The first header of this name, any case; empty when absent.
  std::string Header(std::string_view name) const;
};

class HttpClient {
 public:
  // "<product>/<version>", from Application.
  static std::string UserAgent();
  // `request` is sent as built (its Host header included), with Content-Length, Connection: close and,
  // when it has none, the User-Agent.
  static HttpResponse Send(const Endpoint& endpoint, const SignableRequest& request, const HttpLimits& limits);
  static HttpResponse Send(const Endpoint& endpoint, const SignableRequest& request, double timeoutSeconds) {
    return Send(endpoint, request, HttpLimits::Within(timeoutSeconds));
  }
};

}  // namespace engine::net
