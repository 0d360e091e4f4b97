/*
 * Builds signed requests for function invocation and stored objects and runs them off the calling
 * thread. Each client method fills a SignedCall with the request and an interpret function, then
 * hands it to Start. Start registers the callback, and its worker resolves the endpoint, gets the
 * keys, signs, sends and fills the slot. Each return path of the worker fills the slot once, with
 * either an error or the interpreted response.
 */
#include "engine/net/service_clients.h"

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

// Registers the completion now (main thread) and does the rest on a worker.
void Start(std::shared_ptr<IdentityPoolCredentials> credentials, CloudServiceConfig config, SignedCall call,
           CloudCallback done) {
  std::shared_ptr<CloudDispatcher::Slot> slot = CloudDispatcher::Register(std::move(done));
  BackgroundCalls::Run([credentials = std::move(credentials), config = std::move(config), call = std::move(call), slot] {
    CloudResult result;
    std::string error;
    const std::optional<Endpoint> endpoint = RegionEndpoint::Resolve(call.hostPrefix, config, error);
    // Keys are not requested when the endpoint failed, so the error text still tells of the step
    // that went wrong.
    const std::optional<AwsCredentials> keys = endpoint ? credentials->Get(error) : std::nullopt;
    if (!endpoint || !keys) {
      result.error = call.service + ": " + error;
      slot->Fill(std::move(result));
      return;
    }
    // The captured call is const inside the lambda, hence the copy. Host has to be added before
    // Sign, which covers just the headers present at that moment.
    SignableRequest request = call.request;
    request.headers.insert(request.headers.begin(), {"Host", endpoint->HostHeader()});
    SigV4Signer::Sign(request, {config.region, call.service, SigV4Signer::AmzDateNow(), call.storageRules}, *keys);
    const HttpResponse response = HttpClient::Send(*endpoint, request, config.timeoutSeconds);
    if (!response.Completed()) {
      result.error = call.service + " unreachable: " + response.transportError;
      slot->Fill(std::move(result));
      return;
    }
    // The interpret function runs here on the worker, so it must work from the response alone and
    // not touch main-thread state.
    slot->Fill(call.interpret(response));
  });
}

// A header value of "Unhandled" with the body {"errorMessage":"boom"} gives "the function failed
// (Unhandled): boom". A body that is not JSON, or has no such string, leaves just the first part.
std::string FunctionErrorText(const HttpResponse& response) {
  std::string text = "the function failed (" + response.Header("X-Amz-Function-Error") + ")";
  try {
    const json::Value body = json::Parse(response.body);
    if (body.is_object() && body.contains("errorMessage") && body["errorMessage"].is_string())
      text += ": " + body["errorMessage"].get<std::string>();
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
