#include "services/cloud/cloud_backend_manager.h"

#include "core/services/service_singleton.h"
#include "engine/clr/log.h"
#include "engine/net/cloud_dispatcher.h"
#include "engine/object/game_object.h"
#include "engine/serial/json.h"

namespace {
const std::string kLogPrefix = "[Cloud] ";
}

engine::Ref<CloudBackendManager> CloudBackendManager::Instance() {
  return ServiceSingleton<CloudBackendManager>::Instance();
}

void CloudBackendManager::Awake() {
  settings_ = CloudSettings::Load();
  identityPoolId = settings_.identityPoolId;
  // One configured region seeds all three fields, which can then be changed separately until the
  // client that uses them is made.
  cognitoRegion = lambdaRegion = s3Region = settings_.region;
  bucketName = settings_.bucketName;
}

void CloudBackendManager::Start() {
  // Looks first, so an object that already carries a dispatcher does not get a second one.
  if (gameObject()->GetComponent<engine::net::CloudDispatcher>() == nullptr)
    gameObject()->AddComponent<engine::net::CloudDispatcher>();
}

engine::net::CloudServiceConfig CloudBackendManager::Config(const std::string& region,
                                                            const std::string& endpoint) const {
  const std::size_t maxReplyBytes = settings_.maxReplyBytes > 0 ? static_cast<std::size_t>(settings_.maxReplyBytes)
                                                                 : engine::net::HttpLimits::kDefaultMaxReplyBytes;
  return {region, endpoint, settings_.timeoutSeconds, maxReplyBytes};
}

std::shared_ptr<engine::net::IdentityPoolCredentials> CloudBackendManager::Credentials() {
  // The built-in pool and region: later changes of the two fields do not reach the credentials.
  if (!credentials)
    credentials = std::make_shared<engine::net::IdentityPoolCredentials>(
        settings_.identityPoolId, Config(settings_.region, settings_.identityEndpoint));
  return credentials;
}

std::shared_ptr<engine::net::FunctionClient> CloudBackendManager::LambdaClient() {
  // The region is read once, when the client is made; changing lambdaRegion afterwards has no
  // effect while this client is kept.
  if (!lambdaClient)
    lambdaClient = std::make_shared<engine::net::FunctionClient>(Credentials(),
                                                                 Config(LambdaRegion(), settings_.functionEndpoint));
  return lambdaClient;
}

std::shared_ptr<engine::net::StorageClient> CloudBackendManager::S3Client() {
  // Kept like the function client, so s3Region must be set before the first read.
  if (!s3Client)
    s3Client = std::make_shared<engine::net::StorageClient>(Credentials(), Config(S3Region(), settings_.storageEndpoint));
  return s3Client;
}

std::string CloudBackendManager::CognitoRegion() const {
  // A name the endpoint table does not know is used as it stands; the other two regions resolve
  // the same way.
  return engine::net::RegionEndpoint::GetBySystemName(cognitoRegion).value_or(cognitoRegion);
}
std::string CloudBackendManager::LambdaRegion() const {
  return engine::net::RegionEndpoint::GetBySystemName(lambdaRegion).value_or(lambdaRegion);
}
std::string CloudBackendManager::S3Region() const {
  return engine::net::RegionEndpoint::GetBySystemName(s3Region).value_or(s3Region);
}

std::string CloudBackendManager::ErrorReplyText(const std::string& error) {
  // Going through the JSON writer escapes quotes and line breaks in the message, so the text stays
  // readable as JSON.
  return engine::json::Dump(engine::json::Value{{"error", error}});
}

std::string CloudBackendManager::NotConfiguredReason() const {
  if (settings_.Configured()) return {};
  return "the cloud backend is not configured: no identityPoolId in " + std::string(CloudSettings::FileName) +
         " in the data folder";
}

void CloudBackendManager::Invoke(const std::string& functionName, const std::string& payload, TextCallback done) {
  engine::Debug::Log(kLogPrefix + "invoking the function '" + functionName + "'");
  engine::Ref<CloudBackendManager> self(this);
  // self guards only lastReply: if the manager is gone, the caller still gets its text.
  auto complete = [self, done = std::move(done)](const engine::net::CloudResult& result) {
    // An error takes precedence over the body. The error "timed out" arrives as {"error":"timed
    // out"} followed by the suffix.
    std::string text = result.error.empty() ? result.body : ErrorReplyText(result.error);
    text += ReplySuffix;
    if (self != nullptr) self->lastReply = text;
    if (done) done(text);
  };
  const std::string reason = NotConfiguredReason();
  if (!reason.empty()) {
    // Handed to the dispatcher with the same completion, so the caller reads this reason as it
    // would a failed call's error.
    engine::net::CloudDispatcher::CompleteLater(std::move(complete), {reason, {}, false});
    return;
  }
  LambdaClient()->InvokeAsync(functionName, payload, std::move(complete));
}

// Unlike Invoke, this adds no suffix and leaves lastReply alone, so the caller gets the object's
// text unchanged.
void CloudBackendManager::GetObject(const std::string& key, TextCallback done) {
  auto complete = [done = std::move(done)](const engine::net::CloudResult& result) {
    // A read without a response still answers, with an error the caller can see.
    const std::string text = result.error.empty() ? result.body : ErrorReplyText(result.error);
    if (done) done(text);
  };
  std::string reason = NotConfiguredReason();
  // Only reads need a bucket, so Invoke works without one. A missing identity pool is reported
  // first, and the check uses the field, so a bucket set after Awake counts.
  if (reason.empty() && bucketName.empty())
    reason = "the cloud backend is not configured: no bucketName in " + std::string(CloudSettings::FileName);
  if (!reason.empty()) {
    engine::net::CloudDispatcher::CompleteLater(std::move(complete), {reason, {}, false});
    return;
  }
  S3Client()->GetObjectAsync(bucketName, key, std::move(complete));
}
