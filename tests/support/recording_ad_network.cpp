/*
 * Replaces the engine's ad network with one whose ads write each load and show request into a
 * shared call list. A test gets it from recordAds, lets the game create ads, then picks one from
 * the lists or by unit and fires its events. Each event runs on a second thread that is joined, so
 * its callback has returned before the test goes on. Ads hold a raw pointer to the network, which
 * must outlive their use.
 */
#include "support/recording_ad_network.hpp"

#include <algorithm>
#include <map>
#include <thread>

#include "platform/core/engine.hpp"

namespace testing_support {

// An exception that escapes work ends the process, and work that waits for the calling thread
// deadlocks, since the caller is blocked in join.
void onAnotherThread(const std::function<void()>& work) {
    std::thread t(work);
    t.join();
}

void FakeInterstitial::load(const engine::ads::AdRequest&) {
    network->calls.push_back("load interstitial " + unit);
    if (network->autoLoad) loaded = true;
}
void FakeInterstitial::show() {
    network->calls.push_back("show interstitial " + unit);
}
void FakeInterstitial::destroy() {
    destroyed = true;
    network->calls.push_back("destroy interstitial " + unit);
}

void FakeRewarded::load(const engine::ads::AdRequest&) {
    network->calls.push_back("load rewarded " + unit);
    if (network->autoLoad) loaded = true;
}
// Only records the request: no event follows until the test calls open, earn or close.
void FakeRewarded::show() {
    network->calls.push_back("show rewarded " + unit);
}

void FakeRewarded::finishLoading() {
    // Set before the event, so a handler that asks isLoaded gets true; open clears it first for
    // the same reason.
    loaded = true;
    onAnotherThread([this] { onAdLoaded(); });
}
void FakeRewarded::failToLoad(const std::string& message) {
    onAnotherThread([this, message] { onAdFailedToLoad(message); });
}
void FakeRewarded::open() {
    loaded = false;
    onAnotherThread([this] { onAdOpening(); });
}
void FakeRewarded::failToShow(const std::string& message) {
    onAnotherThread([this, message] { onAdFailedToShow(message); });
}
void FakeRewarded::earn(const std::string& type, double amount) {
    onAnotherThread([this, type, amount] { onUserEarnedReward({type, amount}); });
}
void FakeRewarded::close() {
    onAnotherThread([this] { onAdClosed(); });
}

void RecordingAdNetwork::initialize(std::function<void()> onComplete) {
    ++initializations;
    calls.push_back("initialize");
    onAnotherThread(onComplete);
}

std::shared_ptr<engine::ads::InterstitialAd>
RecordingAdNetwork::createInterstitial(const std::string& adUnitId) {
    auto ad = std::make_shared<FakeInterstitial>();
    ad->network = this;
    ad->unit = adUnitId;
    // The list shares ownership, so a test can still inspect an ad that the game has dropped.
    interstitials.push_back(ad);
    calls.push_back("create interstitial " + adUnitId);
    return ad;
}

std::shared_ptr<engine::ads::RewardedAd> RecordingAdNetwork::createRewarded(const std::string& adUnitId) {
    auto ad = std::make_shared<FakeRewarded>();
    ad->network = this;
    ad->unit = adUnitId;
    rewarded.push_back(ad);
    calls.push_back("create rewarded " + adUnitId);
    return ad;
}

int RecordingAdNetwork::count(const std::string& call) const {
    // rfind from position 0 matches prefixes only: "show" counts both ad kinds, "show rewarded"
    // just one.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(call, 0) == 0; }));
}

FakeRewarded* RecordingAdNetwork::lastFor(const std::string& unit) const {
    for (auto it = rewarded.rbegin(); it != rewarded.rend(); ++it)
        if ((*it)->unit == unit) return it->get();
    return nullptr;
}

namespace {
// Weak pointers don't keep a network alive, so once it is gone, an engine at a reused address gets
// a new one.
std::map<engine::Engine*, std::weak_ptr<RecordingAdNetwork>>& installedNetworks() {
    static std::map<engine::Engine*, std::weak_ptr<RecordingAdNetwork>> m;
    return m;
}
} // namespace

RecordingAdNetwork& recordAds(engine::Engine& engine) {
    auto& slot = installedNetworks()[&engine];
    auto existing = slot.lock();
    if (!existing) {
        existing = std::make_shared<RecordingAdNetwork>();
        engine::ads::install(engine, existing);
        slot = existing;
    }
    return *existing;
}

} // namespace testing_support
