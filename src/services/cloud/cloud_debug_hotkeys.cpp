#include "services/cloud/cloud_debug_hotkeys.h"

#include "engine/clr/log.h"
#include "engine/clr/strings.h"
#include "engine/input/input.h"
#include "services/cloud/cloud_api.h"
#include "services/cloud/cloud_backend_manager.h"
#include "services/cloud/cloud_file_service.h"

namespace {

const std::string kLogPrefix = "[Cloud keys] ";
const std::string kSeparator = " | ";

bool LoggedError(const CloudResponse& reply) {
  if (reply.HasError()) engine::Debug::Log(kLogPrefix + "error: " + engine::Excerpt(reply.error));
  return reply.HasError();
}

// The texts come from the backend, so each is cut short for the log.
std::string EntryText(const EntryReply& entry) {
  return engine::Excerpt(entry.id) + kSeparator + std::to_string(entry.value) + kSeparator + engine::Excerpt(entry.note);
}

}  // namespace

const std::function<void(const EntryListReply&)>& CloudDebugHotkeys::OnEntries() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid; the other three callbacks work the same way.
  static const std::function<void(const EntryListReply&)> callback = [](const EntryListReply& reply) {
    if (LoggedError(reply)) return;
    for (const EntryReply& entry : reply.entries) engine::Debug::Log(kLogPrefix + "entry: " + EntryText(entry));
  };
  return callback;
}

const std::function<void(const EntryReply&)>& CloudDebugHotkeys::OnEntry() {
  static const std::function<void(const EntryReply&)> callback = [](const EntryReply& reply) {
    if (!LoggedError(reply)) engine::Debug::Log(kLogPrefix + "got entry: " + EntryText(reply));
  };
  return callback;
}

const std::function<void(const SubmitValueReply&)>& CloudDebugHotkeys::OnSubmitted() {
  static const std::function<void(const SubmitValueReply&)> callback = [](const SubmitValueReply& reply) {
    if (!LoggedError(reply)) engine::Debug::Log(kLogPrefix + "submitted, value now " + std::to_string(reply.value));
  };
  return callback;
}

const std::function<void(const CloudFileReply&)>& CloudDebugHotkeys::OnFile() {
  static const std::function<void(const CloudFileReply&)> callback = [](const CloudFileReply& reply) {
    engine::Debug::Log(kLogPrefix + "file: " + engine::Excerpt(reply.content));
  };
  return callback;
}

void CloudDebugHotkeys::Update() {
  using engine::Input;
  using engine::KeyCode;
  // Leaves before any key is read, so with the option off no service is created from here.
  if (!developerKeys) return;
  // The services come into being only when a key asks for them.
  auto settings = [] { return CloudBackendManager::Instance()->settings(); };
  // The tests are independent, so two keys pressed in the same frame make two calls.
  if (Input::GetKeyDown(KeyCode::A)) CloudApi::Instance()->GetEntries(OnEntries());
  if (Input::GetKeyDown(KeyCode::Z)) CloudApi::Instance()->GetEntry(settings().firstTestId, OnEntry());
  if (Input::GetKeyDown(KeyCode::E)) CloudApi::Instance()->SubmitValue(settings().firstTestId, TestValue, OnSubmitted());
  if (Input::GetKeyDown(KeyCode::P)) CloudFileService::Instance()->Fetch(OnFile());
  // A null callback drops the reply, yet CloudApi still logs a failure as a warning.
  if (Input::GetKeyDown(KeyCode::S)) CloudApi::Instance()->GetEntry(settings().secondTestId, nullptr);
  if (Input::GetKeyDown(KeyCode::D)) CloudApi::Instance()->SubmitValue(settings().secondTestId, TestValue, nullptr);
}
