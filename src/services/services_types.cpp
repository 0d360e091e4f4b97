#include "services/services_types.h"

#include "services/ads/rewarded_ads_manager.h"
#include "services/analytics/analytics_dispatch_ticker.h"
#include "services/analytics/analytics_tracker.h"
#include "services/session/session_tracker.h"
#include "services/social/social_platform_manager.h"

void RegisterServicesTypes(engine::TypeRegistry& registry) {
  registry.Register<RewardedAdsManager>();
  registry.Register<SessionTracker>();
  registry.Register<SocialPlatformManager>();
  registry.Register<AnalyticsTracker>();
  registry.Register<AnalyticsDispatchTicker>();
}
