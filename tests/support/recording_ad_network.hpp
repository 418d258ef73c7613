#pragma once
// An ad network for tests: it records what the game asks of it, in order, and lets a test decide
// when an ad has loaded and fire its events, from another thread as a phone's network does.
// With `autoLoad` every load succeeds at once (no event), for tests that only count shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_network.hpp"

namespace engine {
class Engine;
}

namespace testing_support {

class RecordingAdNetwork;

struct FakeInterstitial : engine::ads::InterstitialAd {
    RecordingAdNetwork* network = nullptr;
    std::string unit;
    bool loaded = false, destroyed = false;
    void load(const engine::ads::AdRequest& request) override;
    bool isLoaded() const override { return loaded && !destroyed; }
    void show() override;
    void destroy() override;
};

struct FakeRewarded : engine::ads::RewardedAd {
    RecordingAdNetwork* network = nullptr;
    std::string unit;
    bool loaded = false;
    void load(const engine::ads::AdRequest& request) override;
    bool isLoaded() const override { return loaded; }
    void show() override;

    // The events, each from a thread of its own (joined before returning).
    void finishLoading();
    void failToLoad(const std::string& message);
    void open();
    void failToShow(const std::string& message);
    void earn(const std::string& type, double amount);
    void close();
};

class RecordingAdNetwork : public engine::ads::AdNetwork {
  public:
    bool autoLoad = false;
    std::vector<std::string> calls; // "create rewarded <unit>", "load interstitial <unit>", ...
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewarded>> rewarded;
    int initializations = 0;

    void initialize(std::function<void()> onComplete) override;
    std::shared_ptr<engine::ads::InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<engine::ads::RewardedAd> createRewarded(const std::string& adUnitId) override;

    int count(const std::string& callPrefix) const; // calls that start with it
    // The last rewarded ad made for a unit, or nullptr.
    FakeRewarded* lastFor(const std::string& unit) const;
};

// Installs a recording network as the engine's (once) and returns it.
RecordingAdNetwork& recordAds(engine::Engine& engine);
// Runs `work` on a thread of its own and waits for it.
void onAnotherThread(const std::function<void()>& work);

} // namespace testing_support
