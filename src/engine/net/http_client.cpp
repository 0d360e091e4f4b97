/*
 * Parses endpoints and performs a single blocking HTTP exchange with a client made for that call.
 * Send sets the limits, copies the signed request into the library's form, and copies the answer
 * back. A failure before a full answer arrives sets transportError and leaves status at 0, whereas
 * an HTTP error status counts as a completed exchange.
 */
#include "engine/net/http_client.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <strings.h>

namespace engine::net {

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

HttpResponse HttpClient::Send(const Endpoint& endpoint, const SignableRequest& request, double timeoutSeconds) {
  HttpResponse response;
  httplib::Client client(endpoint.scheme + "://" + endpoint.host + ":" + std::to_string(endpoint.port));
  if (!client.is_valid()) {
    response.transportError = "no client for " + endpoint.scheme + "://" + endpoint.host;
    return response;
  }
  // The library takes whole seconds and microseconds apart: 2.5 becomes 2 and 500000. Zero or
  // negative timeouts are raised to a millisecond.
  const double whole = std::floor(std::max(timeoutSeconds, 0.001));
  const auto seconds = static_cast<time_t>(whole);
  const auto micros = static_cast<time_t>((std::max(timeoutSeconds, 0.001) - whole) * 1e6);
  // Connecting, reading and writing each get the full limit, so an exchange can last longer than
  // timeoutSeconds.
  client.set_connection_timeout(seconds, micros);
  client.set_read_timeout(seconds, micros);
  client.set_write_timeout(seconds, micros);
  client.set_keep_alive(false);
  // The path is sent exactly as it was signed.
  client.set_url_encode(false);

  httplib::Headers headers;
  std::string contentType;
  for (const auto& [name, value] : request.headers) {
    // The library writes the content type itself from its own argument; a second copy would be sent twice.
    if (strcasecmp(name.c_str(), "content-type") == 0) contentType = value;
    else headers.emplace(name, value);
  }
  // A request line needs a path, so an empty one is sent as a slash.
  std::string target = request.path.empty() ? "/" : request.path;
  // The signer supplies the query text, so this code does no encoding of its own.
  const std::string query = SigV4Signer::WireQuery(request);
  if (!query.empty()) target += "?" + query;

  // Any method other than POST goes out as a GET, without the body.
  httplib::Result result = request.method == "POST"
                               ? client.Post(target, headers, request.body, contentType)
                               : client.Get(target, headers);
  if (!result) {
    response.transportError = httplib::to_string(result.error());
    return response;
  }
  response.status = result->status;
  // Appended one by one, so repeated headers such as Set-Cookie are kept.
  for (const auto& [name, value] : result->headers) response.headers.emplace_back(name, value);
  response.body = result->body;
  return response;
}

}  // namespace engine::net
