#pragma once
// The function-invocation and stored-object clients of the cloud backend: each call is signed with the
// identity pool's keys, sent on a worker thread, and completes through the CloudDispatcher on the main
// thread in a later frame, always exactly once.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/cloud_dispatcher.h"
#include "engine/net/cloud_service_config.h"
#include "engine/net/identity_pool_credentials.h"

namespace engine::net {

using CloudCallback = std::function<void(const CloudResult&)>;

class FunctionClient {
 public:
  FunctionClient(std::shared_ptr<IdentityPoolCredentials> credentials, CloudServiceConfig config);

  // POSTs the payload to the function's invocations path. A function that failed inside (the service's
  // function-error header) is an error, as is any status but 2xx; otherwise the body is the answer.
  void InvokeAsync(const std::string& functionName, const std::string& payload, CloudCallback done);

 private:
  std::shared_ptr<IdentityPoolCredentials> credentials_;
  CloudServiceConfig config_;
};

class StorageClient {
 public:
  StorageClient(std::shared_ptr<IdentityPoolCredentials> credentials, CloudServiceConfig config);

  // GETs the object by path (bucket, then key). An error status comes back in `error` with
  // `hasResponse` set; a failed transport leaves `hasResponse` false.
  void GetObjectAsync(const std::string& bucket, const std::string& key, CloudCallback done);

 private:
  std::shared_ptr<IdentityPoolCredentials> credentials_;
  CloudServiceConfig config_;
};

}  // namespace engine::net
