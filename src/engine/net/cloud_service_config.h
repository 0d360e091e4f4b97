#pragma once
// Where one cloud service is reached: its region by system name, an optional endpoint that replaces the
// region's own, how long a whole call may take and how large a reply may be.
#include <optional>
#include <string>

#include "engine/net/http_client.h"

namespace engine::net {

struct CloudServiceConfig {
  std::string region;
  // Empty: the region's public endpoint of the service.
  std::string endpoint;
  // From the call's start to its answer, key fetches included.
  double timeoutSeconds = 10.0;
  std::size_t maxReplyBytes = HttpLimits::kDefaultMaxReplyBytes;
};

class RegionEndpoint {
 public:
  // A system name such as "eu-west-1": lower-case letters, digits and dashes; none otherwise.
  static std::optional<std::string> GetBySystemName(const std::string& name);
  // The endpoint of `hostPrefix` ("lambda", "s3", "cognito-identity") for the config, or none with the
  // reason in `error`.
  static std::optional<Endpoint> Resolve(const std::string& hostPrefix, const CloudServiceConfig& config,
                                         std::string& error);
};

// The text of a service's error answer: its JSON error type and message when it sent them, else the
// status.
std::string ServiceErrorText(const std::string& service, const HttpResponse& response);

}  // namespace engine::net
