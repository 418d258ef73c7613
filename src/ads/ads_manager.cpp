#include "ads/ads_manager.hpp"

ENGINE_BEHAVIOUR(AdsManager);
