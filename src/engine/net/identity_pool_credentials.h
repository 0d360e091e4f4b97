#pragma once
// Anonymous credentials of an identity pool: GetId for the pool, then GetCredentialsForIdentity for that
// identity; the temporary keys are kept until shortly before they expire. Asked for from worker threads;
// the keys never leave this object except into a request's signature and token header.
#include <mutex>
#include <optional>
#include <string>

#include "engine/net/cloud_service_config.h"
#include "engine/net/sigv4_signer.h"
#include "engine/serial/json.h"

namespace engine::net {

class IdentityPoolCredentials {
 public:
  IdentityPoolCredentials(std::string identityPoolId, CloudServiceConfig config);

  // Blocking, within `limits`; none with the reason in `error`. Thread-safe: concurrent askers wait for
  // one fetch.
  std::optional<AwsCredentials> Get(std::string& error, const HttpLimits& limits);

 private:
  // One call of the identity service's JSON protocol; the parsed answer, or none with `error` set.
  std::optional<json::Value> Call(const Endpoint& endpoint, const std::string& target, const json::Value& body,
                                  const HttpLimits& limits, std::string& error) const;

  const std::string identityPoolId_;
  const CloudServiceConfig config_;
  std::mutex mutex_;
  std::string identityId_;
  std::optional<AwsCredentials> cached_;
  double expiresAt_ = 0;
};

}  // namespace engine::net
