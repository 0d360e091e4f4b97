#include "services/cloud/cloud_file_service.h"

#include "core/services/service_singleton.h"
#include "engine/clr/log.h"
#include "engine/clr/strings.h"
#include "services/cloud/cloud_backend_manager.h"

engine::Ref<CloudFileService> CloudFileService::Instance() { return ServiceSingleton<CloudFileService>::Instance(); }

void CloudFileService::Fetch(std::function<void(const CloudFileReply&)> done) {
  engine::Ref<CloudBackendManager> backend = CloudBackendManager::Instance();
  engine::Ref<CloudFileService> self(this);
  backend->GetObject(backend->settings().fileKey, [self, done = std::move(done)](const std::string& text) {
    const CloudFileReply reply = ParseCloudReply<CloudFileReply>(text);
    if (reply.HasError()) engine::Debug::LogError("[Cloud] the stored file could not be read: " + engine::Excerpt(reply.error));
    else if (self != nullptr) self->lastFile_ = reply;
    // The reply of this read, not the last good file, so a caller can tell a failed read.
    if (done) done(reply);
  });
}
