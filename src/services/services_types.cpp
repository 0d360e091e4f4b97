#include "services/services_types.h"

#include "services/ads/rewarded_ads_manager.h"
#include "services/lottery/reward_lottery.h"

void RegisterServicesTypes(engine::TypeRegistry& registry) { registry.Register<RewardedAdsManager>().Register<RewardLottery>(); }
