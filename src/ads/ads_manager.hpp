#pragma once
// The one place that talks to the ad network: a persistent singleton made in the first scene. It
// owns the interstitial (game over, next level) and four rewarded channels, each with its own ad
// unit, load moments, six event handlers and grant: coins in a level, coins and spell charges in
// the store, and the advertisement wizard. The network's events arrive on its own threads; each is
// handed to the main loop before a handler sees it. A channel's reward grants at most once per ad.
#include <memory>
#include <string>

#include "platform/ads/ad_network.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class AdsManager : public engine::Behaviour {
  public:
    static engine::Ref<AdsManager> instance;

    std::shared_ptr<engine::ads::InterstitialAd> interstitial;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;           // level coins
    std::shared_ptr<engine::ads::RewardedAd> rewardedAdStore;      // store coins
    std::shared_ptr<engine::ads::RewardedAd> rewardedAdVodrom;     // the advertisement wizard
    std::shared_ptr<engine::ads::RewardedAd> rewardedAdStoreSpell; // store spell charges
    std::string interstitial_ID;                                   // unset until start
    std::string settingsFile = "ads_and_links.json"; // the ad unit ids (and the built-in network)

    void awake() override;
    void start() override;

    static engine::ads::AdRequest CreateAdRequest();
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewardedAd();
    void RequestRewardedAdStore();
    void RequestRewardedAdVodrom();
    void RequestRewardedAdStoreSpell();
    void ShowRewardedAd();
    void ShowRewardedAdSTORE();
    void ShowRewardedAdVODROM();
    void ShowRewardedAdSTORESpell();

    // Level coins.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const engine::ads::AdReward& reward);
    // Store coins.
    void HandleRewardedAdLoadedStore();
    void HandleRewardedAdFailedToLoadStore(const std::string& message);
    void HandleRewardedAdOpeningStore();
    void HandleRewardedAdFailedToShowStore(const std::string& message);
    void HandleRewardedAdClosedStore();
    void HandleUserEarnedRewardStore(const engine::ads::AdReward& reward);
    // The advertisement wizard.
    void HandleRewardedAdLoadedVodrom();
    void HandleRewardedAdFailedToLoadVodrom(const std::string& message);
    void HandleRewardedAdOpeningVodrom();
    void HandleRewardedAdFailedToShowVodrom(const std::string& message);
    void HandleRewardedAdClosedVodrom();
    void HandleUserEarnedRewardVodrom(const engine::ads::AdReward& reward);
    // Store spell charges.
    void HandleRewardedAdLoadedStoreSpell();
    void HandleRewardedAdFailedToLoadStoreSpell(const std::string& message);
    void HandleRewardedAdOpeningStoreSpell();
    void HandleRewardedAdFailedToShowStoreSpell(const std::string& message);
    void HandleRewardedAdClosedStoreSpell();
    void HandleUserEarnedRewardStoreSpell(const engine::ads::AdReward& reward);

    // The six handlers of one channel, subscribed to each of its ads.
    struct Handlers {
        void (AdsManager::*loaded)();
        void (AdsManager::*failedToLoad)(const std::string&);
        void (AdsManager::*opening)();
        void (AdsManager::*failedToShow)(const std::string&);
        void (AdsManager::*closed)();
        void (AdsManager::*earned)(const engine::ads::AdReward&);
    };

    static void reflect(engine::Reflect<AdsManager>& r);

  private:
    engine::ads::AdNetwork& network();
    std::string adUnit(const char* name);
    void loadRewarded(std::shared_ptr<engine::ads::RewardedAd>& field, const char* unit,
                      const Handlers& handlers);
    static void showIfLoaded(const std::shared_ptr<engine::ads::RewardedAd>& ad);
    void subscribe(engine::ads::RewardedAd& ad, const Handlers& handlers);
};
