#pragma once
// The ad network that comes with the game, so that it is whole on the desktop with no network:
// loads finish after a delay on the network's own thread, filled or failed by a seeded random
// source; showing an ad puts a full-screen promotion card over the game (a cover: the scene
// behind it stands still, see Engine::setCover) and reports its events from the network's thread.
//
// Clocks: frames (headless runs, tests and fixed-step windowed runs: loads complete after
// `loadFrames` frames, outcomes from `seed`, all repeatable) or real time (the game in a window:
// loads take `loadSeconds`, outcomes seeded from the clock).
#include <memory>
#include <string>

#include "platform/ads/ad_network.hpp"
#include "platform/ads/built_in_ad_config.hpp"
#include "platform/ads/network_thread.hpp"
#include "platform/core/engine.hpp"

namespace engine::ads {

class BuiltInAdNetwork : public AdNetwork, public System {
  public:
    struct Core; // what the ads share with the network; they outlive neither its thread nor its engine

    BuiltInAdNetwork(Engine& engine, BuiltInAdConfig config, NetworkThread::Clock clock);
    ~BuiltInAdNetwork() override;

    void initialize(std::function<void()> onComplete) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

    void frameEnd() override; // the frame clock's tick
    const BuiltInAdConfig& config() const;

    // Which clock networks made from now on use (the windowed game switches to real time).
    static void setDefaultClock(NetworkThread::Clock clock);
    static NetworkThread::Clock defaultClock();

  private:
    Engine& engine_;
    std::shared_ptr<Core> core_;
};

} // namespace engine::ads
