#pragma once
// The ad network as the game sees it: initialise, interstitial and rewarded advertisements by ad
// unit, and the rewarded ads' six events. As on a phone, the events arrive on the network's own
// threads: a handler that touches game state posts its work to the main loop first.
//
// Handlers are set before load() and left alone afterwards; an ad holds them as long as it lives,
// so an ad that is dropped while showing still reports its reward and its close.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::ads {

// What a load asks for. The default request has no keywords, targeting or extras.
struct AdRequest {
    std::vector<std::string> keywords;
    static AdRequest defaults() { return {}; }
};

struct AdReward {
    std::string type;
    double amount = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0; // a pending load is cancelled; the ad can't be shown afterwards
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const std::string& message)> onAdFailedToShow;
    std::function<void(const AdReward& reward)> onUserEarnedReward;
    std::function<void()> onAdClosed;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;
};

// The engine's ad network: the one installed, or else the built-in one, made on first use from
// the configuration file `configAsset` (an asset path) and ended with the engine.
AdNetwork& network(Engine& engine, const std::string& configAsset);
// Puts another network in place (tests, a phone's own network); nullptr goes back to the default.
void install(Engine& engine, std::shared_ptr<AdNetwork> network);

} // namespace engine::ads
