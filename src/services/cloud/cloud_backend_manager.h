#pragma once
// The cloud backend's two raw operations: invoke a named function with a JSON payload, and read one
// stored object as text. Holds the regions, the bucket, the anonymous credentials and the two clients
// (made on first use); answers come back on the main thread through the dispatcher it attaches to its
// own object. Every call completes once: a failure reaches `done` as a JSON object whose `error` says
// what went wrong.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/identity_pool_credentials.h"
#include "engine/net/service_clients.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "services/cloud/cloud_settings.h"

class CloudBackendManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(CloudBackendManager, engine::MonoBehaviour)

 public:
  using TextCallback = std::function<void(const std::string&)>;
  // Ends every reply text; whitespace, so the JSON before it still reads.
  static constexpr const char* ReplySuffix = "\n";

  std::string identityPoolId;
  std::string cognitoRegion;
  std::string lambdaRegion;
  std::string s3Region;
  std::string bucketName;
  std::string listBuffer;
  std::string lastReply;
  std::shared_ptr<engine::net::FunctionClient> lambdaClient;
  std::shared_ptr<engine::net::StorageClient> s3Client;
  std::shared_ptr<engine::net::IdentityPoolCredentials> credentials;

  static engine::Ref<CloudBackendManager> Instance();

  // Reads the settings; the fields start from them.
  void Awake() override;
  void Start() override;

  std::shared_ptr<engine::net::IdentityPoolCredentials> Credentials();
  std::shared_ptr<engine::net::FunctionClient> LambdaClient();
  std::shared_ptr<engine::net::StorageClient> S3Client();
  std::string CognitoRegion() const;
  std::string LambdaRegion() const;
  std::string S3Region() const;

  void Invoke(const std::string& functionName, const std::string& payload, TextCallback done);
  void GetObject(const std::string& key, TextCallback done);

  const CloudSettings& settings() const { return settings_; }
  // The text of a reply that carries only `error`.
  static std::string ErrorReplyText(const std::string& error);

  static void Describe(engine::TypeBuilder<CloudBackendManager>& t) {
    t.Field("identityPoolId", &CloudBackendManager::identityPoolId)
        .Field("cognitoRegion", &CloudBackendManager::cognitoRegion)
        .Field("lambdaRegion", &CloudBackendManager::lambdaRegion)
        .Field("s3Region", &CloudBackendManager::s3Region)
        .Field("bucketName", &CloudBackendManager::bucketName);
  }

 private:
  engine::net::CloudServiceConfig Config(const std::string& region, const std::string& endpoint) const;
  // Why no call can be made, or empty.
  std::string NotConfiguredReason() const;

  CloudSettings settings_;
};
