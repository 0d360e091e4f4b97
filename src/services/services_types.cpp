/*
 * Enters the service components into the registry the caller passes in. The general ones are
 * registered directly, and the cloud ones through a helper that also ties one static flag to the
 * engine's reset.
 */
#include "services/services_types.h"

#include "engine/loop/engine.h"
#include "services/ads/rewarded_ads_manager.h"
#include "services/analytics/analytics_dispatch_ticker.h"
#include "services/analytics/analytics_tracker.h"
#include "services/cloud/cloud_api.h"
#include "services/cloud/cloud_backend_manager.h"
#include "services/cloud/cloud_debug_hotkeys.h"
#include "services/cloud/cloud_file_service.h"
#include "services/lottery/reward_lottery.h"
#include "services/session/session_tracker.h"
#include "services/snapshot/screenshot_sharer.h"
#include "services/social/social_platform_manager.h"

namespace {

void RegisterCloudTypes(engine::TypeRegistry& registry) {
  registry.Register<CloudBackendManager>().Register<CloudApi>().Register<CloudFileService>().Register<CloudDebugHotkeys>();
  // The flag is static and so outlives any one hotkeys object; without the hook, a value switched
  // on before a reset would still be on after it.
  engine::Engine::AddResetHook("CloudDebugHotkeys.developerKeys", [] { CloudDebugHotkeys::developerKeys = false; });
}

}  // namespace

void RegisterServicesTypes(engine::TypeRegistry& registry) {
  registry.Register<RewardedAdsManager>();
  registry.Register<SessionTracker>();
  registry.Register<SocialPlatformManager>();
  registry.Register<AnalyticsTracker>();
  registry.Register<AnalyticsDispatchTicker>();
  registry.Register<ScreenshotSharer>();
  registry.Register<RewardLottery>();
  RegisterCloudTypes(registry);
}
