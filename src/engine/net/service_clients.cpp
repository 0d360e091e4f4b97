#include "engine/net/service_clients.h"

#include "engine/clr/strings.h"
#include "engine/net/background_calls.h"
#include "engine/serial/json.h"

namespace engine::net {

namespace {

// All that differs between the services, so that Start can stay common to them. The request is
// left without a Host header, because the endpoint is resolved only on the worker.
struct SignedCall {
  std::string service;     // the signing name
  std::string hostPrefix;  // the endpoint's first label
  bool storageRules = false;
  SignableRequest request;
  // Turns a completed exchange into the caller's result.
  std::function<CloudResult(const HttpResponse&)> interpret;
};

// Registers the completion now (main thread) and does the rest on a worker. The call's deadline runs
// from now, so a call that waited in the queue past it ends at once.
void Start(std::shared_ptr<IdentityPoolCredentials> credentials, CloudServiceConfig config, SignedCall call,
           CloudCallback done) {
  std::shared_ptr<CloudDispatcher::Slot> slot = CloudDispatcher::Register(std::move(done));
  const HttpLimits within = HttpLimits::Within(config.timeoutSeconds, config.maxReplyBytes);
  const std::string service = call.service;
  const bool queued = BackgroundCalls::Run([credentials = std::move(credentials), config = std::move(config),
                                            call = std::move(call), slot, within](const std::shared_ptr<const CancelSource>& cancel) {
    HttpLimits limits = within;
    limits.cancel = cancel;
    CloudResult result;
    std::string error;
    const std::optional<Endpoint> endpoint = RegionEndpoint::Resolve(call.hostPrefix, config, error);
    const std::optional<AwsCredentials> keys = endpoint ? credentials->Get(error, limits) : std::nullopt;
    if (!endpoint || !keys) {
      result.error = call.service + ": " + error;
      slot->Fill(std::move(result));
      return;
    }
    SignableRequest request = call.request;
    request.headers.insert(request.headers.begin(), {"Host", endpoint->HostHeader()});
    SigV4Signer::Sign(request, {config.region, call.service, SigV4Signer::AmzDateNow(), call.storageRules}, *keys);
    const HttpResponse response = HttpClient::Send(*endpoint, request, limits);
    if (!response.Completed()) {
      // A reply that began and then failed (too large, cut short) came from a reachable service.
      result.error = call.service + (response.status == 0 ? " unreachable: " : ": ") + response.transportError;
      result.hasResponse = response.status != 0;
      slot->Fill(std::move(result));
      return;
    }
    slot->Fill(call.interpret(response));
  });
  if (!queued)
    slot->Fill({service + ": not sent, too many calls are waiting (at most " +
                    std::to_string(BackgroundCalls::kMaxQueued) + ")",
                {}, false});
}

std::string FunctionErrorText(const HttpResponse& response) {
  std::string text = "the function failed (" + Excerpt(response.Header("X-Amz-Function-Error"), 100) + ")";
  try {
    const json::Value body = json::Parse(response.body);
    if (body.is_object() && body.contains("errorMessage") && body["errorMessage"].is_string())
      text += ": " + Excerpt(body["errorMessage"].get<std::string>());
  } catch (const std::exception&) {
  }
  return text;
}

}  // namespace

FunctionClient::FunctionClient(std::shared_ptr<IdentityPoolCredentials> credentials, CloudServiceConfig config)
    : credentials_(std::move(credentials)), config_(std::move(config)) {}

void FunctionClient::InvokeAsync(const std::string& functionName, const std::string& payload, CloudCallback done) {
  SignedCall call{"lambda", "lambda", false, {}, nullptr};
  call.request.method = "POST";
  // The name is one path segment, so a slash in it is encoded too. "a:b" is sent as "a%3Ab", and
  // as storageRules is false the signer encodes it once more to "a%253Ab" in the text it hashes.
  call.request.path = "/2015-03-31/functions/" + SigV4Signer::UriEncode(functionName, false) + "/invocations";
  call.request.headers = {{"Content-Type", "application/json"}};
  call.request.body = payload;
  call.interpret = [](const HttpResponse& response) {
    CloudResult result;
    result.hasResponse = true;
    // The status is tested first, then the function-error header, which can accompany a successful
    // status. The body is passed on only when both are clear.
    if (!response.Ok()) result.error = ServiceErrorText("lambda", response);
    else if (!response.Header("X-Amz-Function-Error").empty()) result.error = FunctionErrorText(response);
    else result.body = response.body;
    return result;
  };
  Start(credentials_, config_, std::move(call), std::move(done));
}

StorageClient::StorageClient(std::shared_ptr<IdentityPoolCredentials> credentials, CloudServiceConfig config)
    : credentials_(std::move(credentials)), config_(std::move(config)) {}

void StorageClient::GetObjectAsync(const std::string& bucket, const std::string& key, CloudCallback done) {
  SignedCall call{"s3", "s3", true, {}, nullptr};
  call.request.method = "GET";
  // Built by appending: GCC 12 warns falsely on a literal added to a temporary string.
  call.request.path = '/';
  // A bucket is a single segment, while the slashes of a key separate path segments and stay.
  // Bucket "data" with key "maps/a b.bin" gives "/data/maps/a%20b.bin", which is also the path
  // that gets signed.
  call.request.path += SigV4Signer::UriEncode(bucket, false);
  call.request.path += '/';
  call.request.path += SigV4Signer::UriEncode(key, true);
  call.interpret = [](const HttpResponse& response) {
    CloudResult result;
    result.hasResponse = true;
    if (!response.Ok()) result.error = ServiceErrorText("s3", response);
    else result.body = response.body;
    return result;
  };
  Start(credentials_, config_, std::move(call), std::move(done));
}

}  // namespace engine::net
