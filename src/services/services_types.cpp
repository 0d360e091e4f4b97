#include "services/services_types.h"

#include "engine/loop/engine.h"
#include "services/ads/rewarded_ads_manager.h"
#include "services/cloud/cloud_api.h"
#include "services/cloud/cloud_backend_manager.h"
#include "services/cloud/cloud_debug_hotkeys.h"
#include "services/cloud/cloud_file_service.h"

namespace {

void RegisterCloudTypes(engine::TypeRegistry& registry) {
  registry.Register<CloudBackendManager>().Register<CloudApi>().Register<CloudFileService>().Register<CloudDebugHotkeys>();
  engine::Engine::AddResetHook("CloudDebugHotkeys.developerKeys", [] { CloudDebugHotkeys::developerKeys = false; });
}

}  // namespace

void RegisterServicesTypes(engine::TypeRegistry& registry) {
  registry.Register<RewardedAdsManager>();
  RegisterCloudTypes(registry);
}
