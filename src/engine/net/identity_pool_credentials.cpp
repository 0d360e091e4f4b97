#include "engine/net/identity_pool_credentials.h"

#include <chrono>

namespace engine::net {

namespace {

// Keys this close to their expiry are fetched again rather than sent.
constexpr double kRefreshMarginSeconds = 300;

double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string Text(const json::Value& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
  return object[key].get<std::string>();
}

}  // namespace

IdentityPoolCredentials::IdentityPoolCredentials(std::string identityPoolId, CloudServiceConfig config)
    : identityPoolId_(std::move(identityPoolId)), config_(std::move(config)) {}

std::optional<json::Value> IdentityPoolCredentials::Call(const Endpoint& endpoint, const std::string& target,
                                                         const json::Value& body, const HttpLimits& limits,
                                                         std::string& error) const {
  SignableRequest request;
  request.method = "POST";
  request.headers = {{"Host", endpoint.HostHeader()},
                     {"Content-Type", "application/x-amz-json-1.1"},
                     {"X-Amz-Target", "AWSCognitoIdentityService." + target}};
  request.body = json::Dump(body);
  const HttpResponse response = HttpClient::Send(endpoint, request, limits);
  if (!response.Completed()) {
    error = "identity service unreachable: " + response.transportError;
    return std::nullopt;
  }
  if (!response.Ok()) {
    error = ServiceErrorText("identity service " + target, response);
    return std::nullopt;
  }
  try {
    return json::Parse(response.body);
  } catch (const std::exception&) {
    error = "identity service " + target + " answered no JSON";
    return std::nullopt;
  }
}

std::optional<AwsCredentials> IdentityPoolCredentials::Get(std::string& error, const HttpLimits& limits) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (cached_ && NowSeconds() < expiresAt_ - kRefreshMarginSeconds) return cached_;
  if (identityPoolId_.empty()) {
    error = "no identity pool id is set";
    return std::nullopt;
  }
  const std::optional<Endpoint> endpoint = RegionEndpoint::Resolve("cognito-identity", config_, error);
  if (!endpoint) return std::nullopt;
  if (identityId_.empty()) {
    const auto answer = Call(*endpoint, "GetId", json::Value{{"IdentityPoolId", identityPoolId_}}, limits, error);
    if (!answer) return std::nullopt;
    identityId_ = Text(*answer, "IdentityId");
    if (identityId_.empty()) {
      error = "identity service GetId answered no IdentityId";
      return std::nullopt;
    }
  }
  const auto answer = Call(*endpoint, "GetCredentialsForIdentity", json::Value{{"IdentityId", identityId_}}, limits, error);
  if (!answer) return std::nullopt;
  const json::Value keys = answer->is_object() && answer->contains("Credentials") ? (*answer)["Credentials"] : json::Value();
  AwsCredentials credentials{Text(keys, "AccessKeyId"), Text(keys, "SecretKey"), Text(keys, "SessionToken")};
  if (credentials.accessKeyId.empty() || credentials.secretKey.empty()) {
    error = "identity service GetCredentialsForIdentity answered no credentials";
    return std::nullopt;
  }
  // The expiry is a number of seconds since 1970; without one the keys are used for this call only.
  expiresAt_ = keys.contains("Expiration") && keys["Expiration"].is_number() ? keys["Expiration"].get<double>() : 0;
  cached_ = credentials;
  return credentials;
}

}  // namespace engine::net
