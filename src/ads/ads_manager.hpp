#pragma once
// Stand-in for the ads manager until the advertising work lands: the operations the level calls,
// counting what was asked so that scenes and tests run. Replace it; don't keep both.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class AdsManager : public engine::Behaviour {
  public:
    static inline engine::Ref<AdsManager> instance;

    int interstitialRequests = 0, rewardedRequests = 0;
    int interstitialShows = 0, rewardedShows = 0;

    void awake() override {
        if (!instance) instance = ref<AdsManager>();
    }
    void RequestInterstitial() { ++interstitialRequests; }
    void RequestRewardedAd() { ++rewardedRequests; }
    void ShowInterstitial() { ++interstitialShows; }
    void ShowRewardedAd() { ++rewardedShows; }

    static void reflect(engine::Reflect<AdsManager>& r) {
        r.method("RequestInterstitial", &AdsManager::RequestInterstitial)
            .method("RequestRewardedAd", &AdsManager::RequestRewardedAd)
            .method("ShowInterstitial", &AdsManager::ShowInterstitial)
            .method("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    }
};
