#include "services/services_types.h"

#include "services/ads/rewarded_ads_manager.h"

void RegisterServicesTypes(engine::TypeRegistry& registry) { registry.Register<RewardedAdsManager>(); }
