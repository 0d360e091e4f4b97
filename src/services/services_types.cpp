#include "services/services_types.h"

#include "services/ads/rewarded_ads_manager.h"
#include "services/snapshot/screenshot_sharer.h"

void RegisterServicesTypes(engine::TypeRegistry& registry) {
  registry.Register<RewardedAdsManager>();
  registry.Register<ScreenshotSharer>();
}
