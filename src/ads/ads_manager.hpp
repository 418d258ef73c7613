#pragma once
// Stand-in for the ads manager until the advertising work lands: the operations the level and the
// store call, counting what was asked so that scenes and tests run. Replace it; don't keep both.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class AdsManager : public engine::Behaviour {
  public:
    static inline engine::Ref<AdsManager> instance;

    int interstitialRequests = 0, rewardedRequests = 0;
    int interstitialShows = 0, rewardedShows = 0;
    // The store's three channels: coins, the advertisement wizard and spell charges.
    int storeRequests = 0, vodromRequests = 0, storeSpellRequests = 0;
    int storeShows = 0, vodromShows = 0, storeSpellShows = 0;

    void awake() override {
        if (!instance) instance = ref<AdsManager>();
    }
    void RequestInterstitial() { ++interstitialRequests; }
    void RequestRewardedAd() { ++rewardedRequests; }
    void ShowInterstitial() { ++interstitialShows; }
    void ShowRewardedAd() { ++rewardedShows; }
    void RequestRewardedAdStore() { ++storeRequests; }
    void RequestRewardedAdVodrom() { ++vodromRequests; }
    void RequestRewardedAdStoreSpell() { ++storeSpellRequests; }
    void ShowRewardedAdSTORE() { ++storeShows; }
    void ShowRewardedAdSTORESpell() { ++storeSpellShows; }
    void ShowRewardedAdVODROM() { ++vodromShows; }

    static void reflect(engine::Reflect<AdsManager>& r) {
        r.method("RequestInterstitial", &AdsManager::RequestInterstitial)
            .method("RequestRewardedAd", &AdsManager::RequestRewardedAd)
            .method("ShowInterstitial", &AdsManager::ShowInterstitial)
            .method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
            .method("RequestRewardedAdStore", &AdsManager::RequestRewardedAdStore)
            .method("RequestRewardedAdVodrom", &AdsManager::RequestRewardedAdVodrom)
            .method("RequestRewardedAdStoreSpell", &AdsManager::RequestRewardedAdStoreSpell)
            .method("ShowRewardedAdSTORE", &AdsManager::ShowRewardedAdSTORE)
            .method("ShowRewardedAdSTORESpell", &AdsManager::ShowRewardedAdSTORESpell)
            .method("ShowRewardedAdVODROM", &AdsManager::ShowRewardedAdVODROM);
    }
};
