/*
 * Simulates an ad network whose ads load after a delay and show as a promotion card. A load draws
 * its outcome on the caller's thread and posts a job that later moves the ad from Loading to
 * Loaded or Failed; show() needs Loaded, opens the card through Core and, for rewarded ads, posts
 * the events to the network's thread. The ads hold Core weakly, so once the network is gone their
 * load() and show() do nothing.
 */
#include "platform/ads/built_in_ad_network.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/ads/promotion_card.hpp"
#include "platform/compat/threads.hpp"
#include "platform/core/services.hpp"

namespace engine::ads {

namespace {
// Handed to a network when it is built, so a change here leaves existing networks on the clock
// they started with.
std::atomic<NetworkThread::Clock> defaultClock_{NetworkThread::Clock::Frames};

// None, Loaded and Failed accept a load. Shown does not, so one ad object is shown at most once
// and the game needs a new one for the next ad.
enum class State { None, Loading, Loaded, Failed, Shown, Destroyed };

struct Outcome {
    bool filled = false;
    std::string message;
    unsigned frames = 0;
    double seconds = 0;
};
} // namespace

// Touched on the main thread only, except `thread`, which is thread-safe.
struct BuiltInAdNetwork::Core {
    Core(Engine& e, BuiltInAdConfig c, NetworkThread::Clock clock)
        : engine(e), config(std::move(c)), thread(clock) {
        random.reseed(
            clock == NetworkThread::Clock::Frames
                ? config.seed
                : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    Engine& engine;
    BuiltInAdConfig config;
    Random random;
    NetworkThread thread;

    // Drawn on the main thread at load time, so the order of loads alone decides the outcomes.
    Outcome draw(const std::string& unit) {
        Outcome o;
        o.frames = config.loadFrames;
        o.seconds = random.range(static_cast<float>(config.loadSecondsMin),
                                 static_cast<float>(config.loadSecondsMax));
        const bool known =
            std::find(config.adUnits.begin(), config.adUnits.end(), unit) != config.adUnits.end();
        // The roll and the pick are drawn even when they go unused. Each load then makes the same
        // three random calls, so an unknown unit or a different fill rate doesn't shift the
        // outcomes of later loads.
        const float roll = random.range(0.0f, 1.0f);
        const int pick = random.rangeInt(0, static_cast<int>(config.failureMessages.size()));
        // With a fillRate of 0.9 a roll of 0.35 fills and one of 0.95 fails. The separate test for
        // 1.0 makes a full rate fill even if the roll is exactly 1.0.
        if (!known) {
            o.message = "Invalid ad unit";
        } else if (roll < config.fillRate || config.fillRate >= 1.0) {
            o.filled = true;
        } else {
            o.message = config.failureMessages[static_cast<std::size_t>(pick)];
        }
        return o;
    }

    // The full-screen card over the game, or false when it can't be shown.
    bool openCover(bool rewarded, std::function<void()> onCountdownEnd, std::function<void()> onClose) {
        // A false from here leaves the calling ad Loaded, so it can be shown later without another
        // load.
        if (engine.covered()) return false;
        SceneObject* root = nullptr;
        try {
            // A template that can't be loaded or instantiated is logged and turned into false, so
            // a bad promotion costs the ad and not the game.
            root = &engine.instantiate(engine.loadTemplate(config.promotion));
        } catch (const std::exception& e) {
            debugLog(std::string("ad network: no promotion card: ") + e.what());
            return false;
        }
        auto* card = root->getBehaviour<PromotionCard>();
        // The object has been instantiated by now, so it is destroyed before giving up; without a
        // PromotionCard nothing on it would ever close it.
        if (!card) {
            engine.destroy(*root);
            return false;
        }
        // Close() is what runs onClose, so a card removed by a scene change would leave the ad
        // without its close report.
        engine.dontDestroyOnLoad(*root);
        card->rewarded = rewarded;
        card->seconds = config.rewardedSeconds;
        card->closableAfter = config.interstitialClosableAfter;
        card->onCountdownEnd = std::move(onCountdownEnd);
        card->onClose = std::move(onClose);
        engine.setCover(root->ref());
        return true;
    }
};

namespace {

using CorePtr = std::weak_ptr<BuiltInAdNetwork::Core>;

// Has no events, so the game learns that a load has finished only by asking isLoaded(). It must be
// owned by a shared_ptr, because load() and show() call shared_from_this().
class BuiltInInterstitial : public InterstitialAd, public std::enable_shared_from_this<BuiltInInterstitial> {
  public:
    BuiltInInterstitial(CorePtr core, std::string unit) : core_(std::move(core)), unit_(std::move(unit)) {}

    void load(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || state_ == State::Loading || state_ == State::Shown || state_ == State::Destroyed) return;
        state_ = State::Loading;
        Outcome o = core->draw(unit_);
        core->thread.post(
            [self = shared_from_this(), filled = o.filled] {
                // Only Loading may move on: if destroy() ran while the job was waiting, the
                // exchange fails and the ad stays Destroyed.
                State loading = State::Loading;
                self->state_.compare_exchange_strong(loading, filled ? State::Loaded : State::Failed);
            },
            o.frames, o.seconds);
    }
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show() override {
        auto core = core_.lock();
        if (!core || state_ != State::Loaded) return;
        // The empty close handler is there for its capture, which keeps the ad alive as long as
        // the card holds the handler.
        if (core->openCover(false, nullptr, [self = shared_from_this()] {})) state_ = State::Shown;
    }
    void destroy() override { state_ = State::Destroyed; }

  private:
    CorePtr core_;
    std::string unit_;
    std::atomic<State> state_{State::None};
};

// Its handlers run from posted jobs and are read there without a lock, which is why they must not
// be changed after load(). Like the interstitial, it must be owned by a shared_ptr.
class BuiltInRewarded : public RewardedAd, public std::enable_shared_from_this<BuiltInRewarded> {
  public:
    BuiltInRewarded(CorePtr core, std::string unit) : core_(std::move(core)), unit_(std::move(unit)) {}

    void load(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || state_ == State::Loading || state_ == State::Shown) return;
        state_ = State::Loading;
        Outcome o = core->draw(unit_);
        core->thread.post(
            [self = shared_from_this(), o] {
                // The state changes before the handler is called, so an onAdLoaded that asks
                // isLoaded() already gets true.
                State loading = State::Loading;
                if (!self->state_.compare_exchange_strong(loading, o.filled ? State::Loaded : State::Failed))
                    return;
                if (o.filled && self->onAdLoaded) self->onAdLoaded();
                if (!o.filled && self->onAdFailedToLoad) self->onAdFailedToLoad(o.message);
            },
            o.frames, o.seconds);
    }
    bool isLoaded() const override { return state_ == State::Loaded; }

    void show() override {
        auto core = core_.lock();
        if (!core) return;
        auto self = shared_from_this();
        // Refusals are queued like the other events, so the game's handler isn't called from
        // within its own show() call.
        if (state_ != State::Loaded) {
            report(*core, [self] { self->failed("The ad is not loaded"); });
            return;
        }
        // The card holds the ad: an ad that the game has dropped still earns and closes.
        CorePtr weakCore = core_;
        AdReward reward = core->config.reward;
        // The callbacks hold Core weakly: Core owns the thread, and a strong reference kept by the
        // card would keep both alive after the network is gone.
        auto earned = [self, weakCore, reward] {
            if (auto c = weakCore.lock())
                report(*c, [self, reward] {
                    if (self->onUserEarnedReward) self->onUserEarnedReward(reward);
                });
        };
        auto closed = [self, weakCore] {
            if (auto c = weakCore.lock())
                report(*c, [self] {
                    if (self->onAdClosed) self->onAdClosed();
                });
        };
        if (!core->openCover(true, earned, closed)) {
            report(*core, [self] { self->failed("Another ad is on screen"); });
            return;
        }
        state_ = State::Shown;
        // Posted before the card has had an update, and jobs due together run in posting order, so
        // the opening arrives ahead of the reward and the close.
        report(*core, [self] {
            if (self->onAdOpening) self->onAdOpening();
        });
    }

  private:
    // Events go out from the network's thread, as a phone's network sends them.
    static void report(BuiltInAdNetwork::Core& core, std::function<void()> event) {
        core.thread.post(std::move(event), 0, 0);
    }
    void failed(const std::string& message) {
        if (onAdFailedToShow) onAdFailedToShow(message);
    }

    CorePtr core_;
    std::string unit_;
    std::atomic<State> state_{State::None};
};

} // namespace

BuiltInAdNetwork::BuiltInAdNetwork(Engine& engine, BuiltInAdConfig config, NetworkThread::Clock clock)
    : engine_(engine), core_(std::make_shared<Core>(engine, std::move(config), clock)) {
    // Registration is what brings the frameEnd() calls. It passes a plain pointer, so the
    // destructor has to take it back; that happens before core_ is released.
    engine_.addSystem(this);
}

BuiltInAdNetwork::~BuiltInAdNetwork() {
    engine_.removeSystem(this);
}

void BuiltInAdNetwork::initialize(std::function<void()> onComplete) {
    // There is nothing to set up, so completion is simply posted and arrives as a job of its own.
    core_->thread.post(
        [done = std::move(onComplete)] {
            if (done) done();
        },
        0, 0);
}

std::shared_ptr<InterstitialAd> BuiltInAdNetwork::createInterstitial(const std::string& adUnitId) {
    return std::make_shared<BuiltInInterstitial>(core_, adUnitId);
}

std::shared_ptr<RewardedAd> BuiltInAdNetwork::createRewarded(const std::string& adUnitId) {
    return std::make_shared<BuiltInRewarded>(core_, adUnitId);
}

void BuiltInAdNetwork::frameEnd() {
    // On real time the thread wakes itself, so frames are passed on only for the frame clock or
    // when the build has no thread to run the jobs.
    if (core_->thread.clock() == NetworkThread::Clock::Frames || !kHasThreads) core_->thread.advanceFrame();
}

const BuiltInAdConfig& BuiltInAdNetwork::config() const {
    return core_->config;
}

void BuiltInAdNetwork::setDefaultClock(NetworkThread::Clock clock) {
    defaultClock_ = clock;
}
NetworkThread::Clock BuiltInAdNetwork::defaultClock() {
    return defaultClock_;
}

} // namespace engine::ads
