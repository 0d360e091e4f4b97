#include "engine/net/cloud_service_config.h"

#include <algorithm>

#include "engine/clr/strings.h"
#include "engine/serial/json.h"

namespace engine::net {

std::optional<std::string> RegionEndpoint::GetBySystemName(const std::string& name) {
  // Checks the characters only, not whether such a region exists. As dots and slashes are refused,
  // the name can't alter the rest of the host it is put into.
  const bool ok = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
  if (!ok) return std::nullopt;
  return name;
}

std::optional<Endpoint> RegionEndpoint::Resolve(const std::string& hostPrefix, const CloudServiceConfig& config,
                                                std::string& error) {
  // The region is required even when the config names its own endpoint.
  const std::optional<std::string> region = GetBySystemName(config.region);
  if (!region) {
    error = "'" + config.region + "' is no region name";
    return std::nullopt;
  }
  const std::string url =
      config.endpoint.empty() ? "https://" + hostPrefix + "." + *region + ".amazonaws.com" : config.endpoint;
  std::optional<Endpoint> endpoint = Endpoint::Parse(url);
  if (!endpoint) error = "'" + url + "' is no http or https endpoint";
  return endpoint;
}

std::string ServiceErrorText(const std::string& service, const HttpResponse& response) {
  std::string text = service + " answered HTTP " + std::to_string(response.status);
  std::string type = response.Header("x-amzn-ErrorType");
  std::string message;
  try {
    const json::Value body = json::Parse(response.body);
    if (body.is_object()) {
      for (const char* key : {"__type", "Type", "code"})
        if (type.empty() && body.contains(key) && body[key].is_string()) type = body[key].get<std::string>();
      for (const char* key : {"message", "Message", "errorMessage"})
        if (message.empty() && body.contains(key) && body[key].is_string()) message = body[key].get<std::string>();
    }
  } catch (const std::exception&) {
    // Storage answers errors in XML; its code is enough.
    const std::size_t start = response.body.find("<Code>");
    const std::size_t end = response.body.find("</Code>");
    if (start != std::string::npos && end != std::string::npos && end > start)
      type = response.body.substr(start + 6, end - start - 6);
  }
  // The service's own words, cut short: they travel on into replies and the log.
  if (!type.empty()) text += " " + Excerpt(type, 100);
  if (!message.empty()) text += ": " + Excerpt(message);
  return text;
}

}  // namespace engine::net
