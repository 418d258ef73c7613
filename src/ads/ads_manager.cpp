/*
 * Runs the game's ads: one interstitial and four rewarded channels, each with its own ad object,
 * ad unit and table of handlers. A Request method creates an ad, subscribes the channel's handlers
 * and starts loading; the matching Show method shows it if it has loaded. Ad events are posted to
 * the main thread's queue and reach the handlers there, and the reward handlers pass the grant on
 * to DataController. A single manager lives across scene loads, and its start() has to run before
 * an interstitial is requested, because it sets the ad unit id.
 */
#include "ads/ads_manager.hpp"

#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/data_controller.hpp"
#include "platform/compat/charconv.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/services.hpp"

// Static, so it isn't tied to the life of one engine: code that builds several engines in a
// process has to reset it between them, or awake() may see the old value.
engine::Ref<AdsManager> AdsManager::instance;

ENGINE_BEHAVIOUR(AdsManager);

namespace {

// The four channels share these texts, so a log line for loading, opening or closing doesn't tell
// which channel it came from.
constexpr const char* kLoaded = "HandleRewardedAdLoaded event received";
constexpr const char* kFailedToLoad = "HandleRewardedAdFailedToLoad event received with message: ";
constexpr const char* kOpening = "HandleRewardedAdOpening event received";
constexpr const char* kFailedToShow = "HandleRewardedAdFailedToShow event received with message: ";
constexpr const char* kClosed = "HandleRewardedAdClosed event received";
constexpr const char* kRewarded = "HandleRewardedAdRewarded event received for ";
constexpr const char* kRewardedStore = "HandleRewardedAdRewardedRasum event received for ";

// Joins the parts without adding spaces, so channelWord brings its own: amount 10, word " " and
// type "coins" end the line with "for 10 coins".
void logReward(const char* lead, const engine::ads::AdReward& reward, const char* channelWord) {
    engine::log(lead + engine::compat::shortestDecimal(reward.amount) + channelWord + reward.type);
}

// The entries are matched to the fields of Handlers by position. Several handlers have the same
// signature, so two entries swapped, such as failed-to-load and failed-to-show, would still
// compile and run on the wrong event.
constexpr AdsManager::Handlers kLevelCoins{
    &AdsManager::HandleRewardedAdLoaded,  &AdsManager::HandleRewardedAdFailedToLoad,
    &AdsManager::HandleRewardedAdOpening, &AdsManager::HandleRewardedAdFailedToShow,
    &AdsManager::HandleRewardedAdClosed,  &AdsManager::HandleUserEarnedReward};
constexpr AdsManager::Handlers kStoreCoins{
    &AdsManager::HandleRewardedAdLoadedStore,  &AdsManager::HandleRewardedAdFailedToLoadStore,
    &AdsManager::HandleRewardedAdOpeningStore, &AdsManager::HandleRewardedAdFailedToShowStore,
    &AdsManager::HandleRewardedAdClosedStore,  &AdsManager::HandleUserEarnedRewardStore};
constexpr AdsManager::Handlers kVodrom{
    &AdsManager::HandleRewardedAdLoadedVodrom,  &AdsManager::HandleRewardedAdFailedToLoadVodrom,
    &AdsManager::HandleRewardedAdOpeningVodrom, &AdsManager::HandleRewardedAdFailedToShowVodrom,
    &AdsManager::HandleRewardedAdClosedVodrom,  &AdsManager::HandleUserEarnedRewardVodrom};
constexpr AdsManager::Handlers kStoreSpell{
    &AdsManager::HandleRewardedAdLoadedStoreSpell,  &AdsManager::HandleRewardedAdFailedToLoadStoreSpell,
    &AdsManager::HandleRewardedAdOpeningStoreSpell, &AdsManager::HandleRewardedAdFailedToShowStoreSpell,
    &AdsManager::HandleRewardedAdClosedStoreSpell,  &AdsManager::HandleUserEarnedRewardStoreSpell};

} // namespace

// The strings are the names under which members are registered, separate from the C++ names:
// rename a member and the string can stay. The event handlers aren't registered, as they are
// reached through the tables above.
void AdsManager::reflect(engine::Reflect<AdsManager>& r) {
    r.field("interstitial_ID", &AdsManager::interstitial_ID)
        .field("settingsFile", &AdsManager::settingsFile)
        .method("RequestInterstitial", &AdsManager::RequestInterstitial)
        .method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .method("RequestRewardedAd", &AdsManager::RequestRewardedAd)
        .method("RequestRewardedAdStore", &AdsManager::RequestRewardedAdStore)
        .method("RequestRewardedAdVodrom", &AdsManager::RequestRewardedAdVodrom)
        .method("RequestRewardedAdStoreSpell", &AdsManager::RequestRewardedAdStoreSpell)
        .method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .method("ShowRewardedAdSTORE", &AdsManager::ShowRewardedAdSTORE)
        .method("ShowRewardedAdVODROM", &AdsManager::ShowRewardedAdVODROM)
        .method("ShowRewardedAdSTORESpell", &AdsManager::ShowRewardedAdSTORESpell);
}

// ---------------------------------------------------------------- lifecycle

void AdsManager::awake() {
    // A second manager, for example from a scene loaded again, destroys its own object and returns
    // early, so instance and the ads held by the first stay as they are.
    if (instance) {
        engine().destroy(object());
        return;
    }
    instance = ref<AdsManager>();
    engine().dontDestroyOnLoad(object());
}

// The callback is empty, as nothing here waits for initialisation to finish. The id from the
// settings file replaces whatever interstitial_ID held before, and a missing entry makes adUnit()
// throw.
void AdsManager::start() {
    network().initialize([] {});
    interstitial_ID = adUnit("interstitial");
}

engine::ads::AdNetwork& AdsManager::network() {
    return engine::ads::network(engine(), settingsFile);
}

std::string AdsManager::adUnit(const char* name) {
    // With exceptions turned off, malformed JSON gives a discarded value that isn't an object, so
    // it ends in the same error as a missing entry. The file is read and parsed on each call.
    const nlohmann::json file =
        nlohmann::json::parse(engine().assets().readText(settingsFile), nullptr, false);
    // The order of the tests matters: the JSON is const, and operator[] on a const object requires
    // the key to exist, so each contains() has to come before the lookup it guards.
    if (!file.is_object() || !file.contains("adUnits") || !file["adUnits"].contains(name) ||
        !file["adUnits"][name].is_string())
        throw std::runtime_error(settingsFile + ": /adUnits/" + name + ": expected an ad unit id");
    return file["adUnits"][name].get<std::string>();
}

engine::ads::AdRequest AdsManager::CreateAdRequest() {
    return engine::ads::AdRequest::defaults();
}

// ---------------------------------------------------------------- interstitial

void AdsManager::RequestInterstitial() {
    // Unlike a rewarded ad, the previous interstitial is destroyed at once; no handlers are
    // attached to it here.
    if (interstitial) interstitial->destroy();
    interstitial = network().createInterstitial(interstitial_ID);
    interstitial->load(CreateAdRequest());
}

void AdsManager::ShowInterstitial() {
    // Without a loaded ad the call does nothing; it neither waits nor requests one.
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

// ---------------------------------------------------------------- rewarded channels

void AdsManager::RequestRewardedAd() {
    // The field, the unit name and the handler table have to belong to the same channel. The
    // opening handler in the table requests its own channel again, so a mismatch would refill the
    // wrong field.
    loadRewarded(rewardedAd, "levelCoins", kLevelCoins);
}
void AdsManager::RequestRewardedAdStore() {
    loadRewarded(rewardedAdStore, "storeCoins", kStoreCoins);
}
void AdsManager::RequestRewardedAdVodrom() {
    loadRewarded(rewardedAdVodrom, "vodrom", kVodrom);
}
void AdsManager::RequestRewardedAdStoreSpell() {
    loadRewarded(rewardedAdStoreSpell, "storeSpells", kStoreSpell);
}

void AdsManager::ShowRewardedAd() {
    showIfLoaded(rewardedAd);
}
void AdsManager::ShowRewardedAdSTORE() {
    showIfLoaded(rewardedAdStore);
}
void AdsManager::ShowRewardedAdVODROM() {
    showIfLoaded(rewardedAdVodrom);
}
void AdsManager::ShowRewardedAdSTORESpell() {
    showIfLoaded(rewardedAdStoreSpell);
}

// The previous ad is dropped, not destroyed: if it is on screen, its handlers still hear it.
void AdsManager::loadRewarded(std::shared_ptr<engine::ads::RewardedAd>& field, const char* unit,
                              const Handlers& handlers) {
    // The unit id is looked up before the field is assigned, so if adUnit() throws, the channel
    // keeps its previous ad.
    field = network().createRewarded(adUnit(unit));
    // Handlers are attached before load(), so that an event raised during loading finds them in
    // place.
    subscribe(*field, handlers);
    field->load(CreateAdRequest());
}

void AdsManager::showIfLoaded(const std::shared_ptr<engine::ads::RewardedAd>& ad) {
    // The reference names the channel's own field, which an opening handler may replace. That
    // handler runs from the queue, not inside show().
    if (ad && ad->isLoaded()) ad->show();
}

// Each event crosses to the main loop before a handler runs; a handler that meets a missing
// reference stops there, as any callback does. A repeated reward of the same ad grants nothing.
void AdsManager::subscribe(engine::ads::RewardedAd& ad, const Handlers& h) {
    // The callbacks hold plain pointers to the queue and the engine, so the engine has to outlive
    // them. The manager is held through a Ref, which may turn out empty later.
    engine::MainThreadQueue* queue = &engine().mainThreadQueue();
    engine::Engine* loop = &engine();
    engine::Ref<AdsManager> self = ref<AdsManager>();
    auto post = [queue, loop, self](std::function<void(AdsManager&)> work) {
        queue->post([loop, self, work = std::move(work)] {
            // The Ref is resolved when the queued work runs, not when the event arrives, so an
            // event for a manager destroyed in between is dropped.
            if (AdsManager* m = self.get()) loop->dispatch("ad event", m, [&] { work(*m); });
        });
    };
    // Made once per subscribe() call and shared by all copies of the reward callback, so each ad
    // has its own flag and a newly requested ad can grant again.
    auto earnedOnce = std::make_shared<bool>(false); // read and set on the main thread only
    ad.onAdLoaded = [post, f = h.loaded] { post([f](AdsManager& m) { (m.*f)(); }); };
    ad.onAdFailedToLoad = [post, f = h.failedToLoad](const std::string& message) {
        // The message is captured by value, because the network's string may be gone by the time
        // the main thread gets here.
        post([f, message](AdsManager& m) { (m.*f)(message); });
    };
    ad.onAdOpening = [post, f = h.opening] { post([f](AdsManager& m) { (m.*f)(); }); };
    ad.onAdFailedToShow = [post, f = h.failedToShow](const std::string& message) {
        post([f, message](AdsManager& m) { (m.*f)(message); });
    };
    ad.onAdClosed = [post, f = h.closed] { post([f](AdsManager& m) { (m.*f)(); }); };
    ad.onUserEarnedReward = [post, f = h.earned, earnedOnce](const engine::ads::AdReward& reward) {
        post([f, reward, earnedOnce](AdsManager& m) {
            if (*earnedOnce) return;
            *earnedOnce = true;
            (m.*f)(reward);
        });
    };
}

// ---------------------------------------------------------------- level coins

void AdsManager::HandleRewardedAdLoaded() {
    engine::log(kLoaded);
}
// A failed load is only logged. Nothing retries it, so the channel has no ad to show until it is
// requested again.
void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::log(kFailedToLoad + message);
}
void AdsManager::HandleRewardedAdOpening() {
    engine::log(kOpening);
    // Replaces the field while the current ad is on screen, which gives the next one that time to
    // load. The reward of the current ad still arrives through its own callbacks.
    RequestRewardedAd();
}
void AdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::log(kFailedToShow + message);
}
// Closing grants nothing: the reward depends on the earned event alone, whether that comes before
// or after this one.
void AdsManager::HandleRewardedAdClosed() {
    engine::log(kClosed);
}
void AdsManager::HandleUserEarnedReward(const engine::ads::AdReward& reward) {
    logReward(kRewarded, reward, " ");
    // The log line comes first, so the event is recorded even when there is no data controller and
    // the handler stops here.
    DataController::instance->GetCoinsReward();
}

// ---------------------------------------------------------------- store coins

void AdsManager::HandleRewardedAdLoadedStore() {
    engine::log(kLoaded);
}
void AdsManager::HandleRewardedAdFailedToLoadStore(const std::string& message) {
    engine::log(kFailedToLoad + message);
}
// As for level coins, the next ad of this channel is requested as soon as the current one opens.
void AdsManager::HandleRewardedAdOpeningStore() {
    engine::log(kOpening);
    RequestRewardedAdStore();
}
void AdsManager::HandleRewardedAdFailedToShowStore(const std::string& message) {
    engine::log(kFailedToShow + message);
}
void AdsManager::HandleRewardedAdClosedStore() {
    engine::log(kClosed);
}
void AdsManager::HandleUserEarnedRewardStore(const engine::ads::AdReward& reward) {
    logReward(kRewardedStore, reward, " Store");
    DataController::instance->GetCoinsRewardStore();
}

// ---------------------------------------------------------------- the advertisement wizard

void AdsManager::HandleRewardedAdLoadedVodrom() {
    engine::log(kLoaded);
}
void AdsManager::HandleRewardedAdFailedToLoadVodrom(const std::string& message) {
    engine::log(kFailedToLoad + message);
}
// Loads nothing: the store loads this channel again when the reward reloads the store.
void AdsManager::HandleRewardedAdOpeningVodrom() {
    engine::log(kOpening);
}
void AdsManager::HandleRewardedAdFailedToShowVodrom(const std::string& message) {
    engine::log(kFailedToShow + message);
}
void AdsManager::HandleRewardedAdClosedVodrom() {
    engine::log(kClosed);
}
void AdsManager::HandleUserEarnedRewardVodrom(const engine::ads::AdReward& reward) {
    logReward(kRewarded, reward, "Quellharrow");
    // Bound once for the three calls below, which then work on the same controller. SaveData()
    // comes last, so it writes the record as RefreshData() left it.
    DataController& dc = *DataController::instance;
    dc.GetVodromReward();
    dc.RefreshData();
    dc.SaveData();
}

// ---------------------------------------------------------------- store spell charges

void AdsManager::HandleRewardedAdLoadedStoreSpell() {
    engine::log(kLoaded);
}
void AdsManager::HandleRewardedAdFailedToLoadStoreSpell(const std::string& message) {
    engine::log(kFailedToLoad + message);
}
void AdsManager::HandleRewardedAdOpeningStoreSpell() {
    engine::log(kOpening);
    RequestRewardedAdStoreSpell();
}
void AdsManager::HandleRewardedAdFailedToShowStoreSpell(const std::string& message) {
    engine::log(kFailedToShow + message);
}
void AdsManager::HandleRewardedAdClosedStoreSpell() {
    engine::log(kClosed);
}
// Logs with the same lead and word as the store's coin reward, so only the amount and type can
// tell the two apart in the log.
void AdsManager::HandleUserEarnedRewardStoreSpell(const engine::ads::AdReward& reward) {
    logReward(kRewardedStore, reward, " Store");
    DataController::instance->GetSpellRewardStore();
}
