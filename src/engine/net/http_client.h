#pragma once
// One blocking HTTP or HTTPS exchange over cpp-httplib and OpenSSL, for the service clients' worker
// threads (never the frame). A transport failure (no connection, refused, timed out, a bad certificate)
// is told apart from an HTTP error status.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

struct HttpResponse {
  // Empty when the exchange completed; then status and body are the server's.
  std::string transportError;
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  bool Completed() const { return transportError.empty(); }
  bool Ok() const { return Completed() && status >= 200 && status < 300; }
  // The first header of this name, any case; empty when absent.
  std::string Header(std::string_view name) const;
};

class HttpClient {
 public:
  // `request` is sent as built (its Host header included); GET and POST only. Every timeout is in
  // seconds.
  static HttpResponse Send(const Endpoint& endpoint, const SignableRequest& request, double timeoutSeconds);
};

}  // namespace engine::net
