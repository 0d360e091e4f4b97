#include "services/cloud/cloud_api.h"

#include "core/services/service_singleton.h"
#include "core/util/json_array_helper.h"
#include "engine/clr/log.h"
#include "engine/clr/strings.h"
#include "services/cloud/cloud_backend_manager.h"

namespace {

const std::string kLogPrefix = "[Cloud] ";

// Blank text gives '\0', which ParseEntryList then treats as not being an array.
char FirstNonSpace(const std::string& text) {
  const std::size_t at = text.find_first_not_of(" \t\r\n");
  return at == std::string::npos ? '\0' : text[at];
}

// A failed reply is logged, its error cut short (it is the backend's text), and still reaches the caller.
template <class T>
const T& Logged(const T& reply) {
  if (reply.HasError()) engine::Debug::LogWarning(kLogPrefix + "a call failed: " + engine::Excerpt(reply.error));
  return reply;
}

// The reply record of `text`.
template <class T>
T ReadReply(const std::string& text) {
  return Logged(ParseCloudReply<T>(text));
}

}  // namespace

engine::Ref<CloudApi> CloudApi::Instance() { return ServiceSingleton<CloudApi>::Instance(); }

EntryListReply CloudApi::ParseEntryList(const std::string& text) {
  // The first character picks the reader, because a good answer is an array while the backend
  // reports failures as an object.
  const char first = FirstNonSpace(text);
  if (first == '{') {
    EntryListReply reply = ParseCloudReply<EntryListReply>(text);
    // An object without an error, such as {}, is still a failure for a list call, so it gets one
    // here; an error from the function itself is kept.
    if (!reply.HasError()) reply.error = "the list function answered an object, not a list of entries";
    reply.entries.Clear();
    return reply;
  }
  EntryListReply reply;
  if (first != '[') {
    reply.error = "the list function's answer is not a JSON array";
    return reply;
  }
  try {
    for (const EntryReply& entry : JsonArrayHelper::FromJsonArray<EntryReply>(text)) reply.entries.Add(entry);
  } catch (const std::exception& e) {
    // Text that starts like an array but cannot be read, such as a cut-off answer, becomes an
    // error reply instead of an exception inside the completion.
    reply.error = std::string("the list function's answer is not a JSON array (") + e.what() + ")";
  }
  return reply;
}

void CloudApi::GetEntries(std::function<void(const EntryListReply&)> done) {
  engine::Debug::Log(kLogPrefix + "asking for the entry list");
  engine::Ref<CloudBackendManager> backend = CloudBackendManager::Instance();
  backend->Invoke(backend->settings().listFunction, backend->settings().listPayload,
                  [done = std::move(done)](const std::string& text) {
                    InvokeCallback(Logged(ParseEntryList(text)), done);
                  });
}

void CloudApi::GetEntry(const std::string& id, std::function<void(const EntryReply&)> done) {
  EntryRequest request;
  request.id = id;
  engine::Ref<CloudBackendManager> backend = CloudBackendManager::Instance();
  backend->Invoke(backend->settings().getFunction, request.ToJson(), [done = std::move(done)](const std::string& text) {
    // InvokeCallback skips an empty callback, so a caller may pass nullptr; a failure is logged
    // even then.
    InvokeCallback(ReadReply<EntryReply>(text), done);
  });
}

void CloudApi::SubmitValue(const std::string& id, int value, std::function<void(const SubmitValueReply&)> done) {
  engine::Debug::Log(kLogPrefix + "submitting for '" + id + "' the value " + std::to_string(value));
  SubmitValueRequest request;
  request.id = id;
  request.value = value;
  engine::Ref<CloudBackendManager> backend = CloudBackendManager::Instance();
  backend->Invoke(backend->settings().submitFunction, request.ToJson(),
                  [done = std::move(done)](const std::string& text) {
                    InvokeCallback(ReadReply<SubmitValueReply>(text), done);
                  });
}
