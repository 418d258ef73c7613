#include "data/data_controller.hpp"

#include "data/game_settings.hpp"

#include <set>

#include "data/reward_targets.hpp"
#include "data/wizard_array.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/services.hpp"
#include "platform/core/text_table.hpp"
#include "platform/os/app_paths.hpp"
#include "platform/os/asset_request.hpp"
#include "platform/os/device.hpp"
#include "platform/os/files.hpp"
#include "platform/os/web_page.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/storage/write_behind.hpp"

engine::Ref<DataController> DataController::instance;
bool DataController::developmentBuild = BRINDLECOVE_DEVELOPMENT;
bool DataController::syncSaves = false;

namespace {

constexpr const char* kUpdate = "UPDATE";
constexpr const char* kUpdateCoins = "UPDATECOINS";
constexpr const char* kHasPlayedBefore = "HASPLAYGAMEBEFORE";
constexpr const char* kRateAgain = "RATEAGAINNNIIIVVXXAAF";

engine::KeyValueStore& settings() {
    return engine::KeyValueStore::shared();
}

// Saves are written behind the game's back (a save costs the frame microseconds, not the file
// system's time); reads and existence checks of the save go through the same writer so they see
// the newest record at once.
engine::WriteBehind& saves() {
    return engine::WriteBehind::shared();
}

// Save files found unreadable by a load. Until one is set aside, no save may replace it: it
// may still hold the player's progress for a later fix.
std::set<std::string>& unreadableFiles() {
    static std::set<std::string> paths;
    return paths;
}

// Each one under its own name: a second unreadable save doesn't replace the first.
void keepUnreadable(const std::string& path) {
    if (!unreadableFiles().erase(path) || !engine::files::exists(path)) return;
    auto status = engine::files::setAside(path, ".unreadable");
    if (!status) engine::debugLog("unreadable save not kept aside: " + status.error);
}

void writeSave(const std::string& path, std::vector<std::uint8_t> bytes) {
    keepUnreadable(path);
    saves().write(path, std::move(bytes), DataController::syncSaves);
}

// Temporary files of writes killed half-way, once per file and process: later in the run they
// may be writes in progress.
void removeLeftovers(const std::string& path) {
    static std::set<std::string> done;
    if (!done.insert(path).second) return;
    saves().flush();
    engine::files::removeLeftovers(path);
}

} // namespace

// ---- stored settings

#define STORED_SETTING(Property, Key)                                                                        \
    int DataController::Property() {                                                                         \
        return settings().getInt(Key, 0);                                                                    \
    }                                                                                                        \
    void DataController::Property(int value) {                                                               \
        settings().setInt(Key, value);                                                                       \
    }

STORED_SETTING(WIZARDINDEXCHECK, WIZARD_INDEX)
STORED_SETTING(RODWEWIZARDCHECK, RODWE_WIZARD)
STORED_SETTING(YOSTEWIZARDCHECK, YOSTE_WIZARD)
STORED_SETTING(WHILOTWIZARDCHECK, WHILOT_WIZARD)
STORED_SETTING(CROWNEWIZARDCHECK, CROWNE_WIZARD)
STORED_SETTING(MUBUWIZARDCHECK, MUBU_WIZARD)
STORED_SETTING(TIMENEWIZARDCHECK, TIMENE_WIZARD)
STORED_SETTING(SCARTEWIZARDCHECK, SCARTE_WIZARD)
STORED_SETTING(VODROMWIZARDCHECK, VODROM_WIZARD)
#undef STORED_SETTING

// ---- start-up

void DataController::awake() {
    if (!instance) {
        instance = ref<DataController>();
        engine().dontDestroyOnLoad(object());
    } else {
        engine().destroy(object());
    }
    bf.emplace();
    dataFilePath = engine::app_paths::persistentDataPath() + "/game.dat";
    removeLeftovers(dataFilePath);
    removeLeftovers(settings().path());
    removeLeftovers(settings().path() + ".last-good");
    // An installation whose last good settings hold the update marker is not an older one,
    // whatever became of the file since: the copy comes back and the save stays.
    if (settings().restoreFromLastGood(kUpdate))
        engine::log("stored settings had lost their markers; restored from the last good copy: " + settings().path());
    if (settings().hasKey(kUpdate)) return;
    if (settings().lost()) {
        // Damaged settings are not an older installation: the save stays, the markers come back.
        engine::log("stored settings were damaged and had no good copy; the save is kept: " + settings().path());
        settings().setInts({{kUpdate, 0}, {kUpdateCoins, 0}, {kRateAgain, 0}});
        return;
    }
    settings().setInt(kUpdate, 0);
    if (saves().exists(dataFilePath)) {
        keepBeforeUpdate();
        CopyDB();
    }
}

void DataController::keepBeforeUpdate() {
    saves().flush();
    std::string aside = engine::files::freeName(dataFilePath + ".before-update");
    auto status = engine::files::copy(dataFilePath, aside, syncSaves, nrbf::kMaxStreamSize);
    if (!status) engine::log("save not kept before the update: " + status.error);
}

void DataController::update() {
    TellFailedSaves();
}

// Once for a run of failures, on screen and in the log; told again only after a save went through.
void DataController::TellFailedSaves() {
    std::vector<engine::files::Status> failed = saves().takeFailures();
    for (auto& f : settings().takeFailures())
        failed.push_back(std::move(f));
    if (failed.empty()) {
        if (failureTold_ && !saves().unwritten(dataFilePath) && !settings().failing()) failureTold_ = false;
        return;
    }
    if (failureTold_) return;
    failureTold_ = true;
    const engine::files::Status& first = failed.front();
    engine::log("progress not saved: " + first.error);
    engine().showNotice(engine::texts(engine()).format(
        "notice.notSaved", {{"reason", first.reason.empty() ? first.error : first.reason}}));
}

void DataController::onEnable() {
    if (!settings().hasKey(kUpdateCoins)) {
        settings().setInt(kUpdateCoins, 0);
        if (saves().exists(dataFilePath)) {
            // Load first: the record about to be saved must be the player's, not the scene's.
            RefreshData();
            uipanel.UpdatePanel->setActive(true);
            record().isFirstBoot = false;
            SaveData();
        }
    }
    CheckDB();
}

void DataController::start() {
    GameSettings::apply(engine()); // the settings screen's volumes, as the player left them
    FirstRunDefaults();
    CheckLevel();
    ShowAgainRate();
}

void DataController::FirstRunDefaults() {
    if (settings().hasKey(kHasPlayedBefore)) return;
    // One write: a kill between the keys would leave the first wizard unowned for good.
    settings().setInts({{kHasPlayedBefore, 0},
                        {RODWE_WIZARD, 1},
                        {YOSTE_WIZARD, 0},
                        {WHILOT_WIZARD, 0},
                        {CROWNE_WIZARD, 0},
                        {MUBU_WIZARD, 0},
                        {TIMENE_WIZARD, 0},
                        {SCARTE_WIZARD, 0},
                        {VODROM_WIZARD, 0}});
}

void DataController::CheckLevel() {
    // Each world's first entry opens when the entry before it (the last world's gate) has stars.
    for (int k = 1; k <= 9; ++k) {
        const LevelData* gate = record().level(10 * k);
        if (!gate) continue;
        for (int stars = 1; stars <= 3; ++stars) {
            if (gate->starsAwarded != stars) continue;
            LevelData* next = record().level(10 * k + 1);
            if (!next) continue;
            next->isUnlocked = true;
            SaveData(record());
        }
    }
}

void DataController::ShowAgainRate() {
    if (settings().hasKey(kRateAgain)) return;
    settings().setInt(kRateAgain, 0);
    record().RateNowNumber = 0;
    SaveData();
}

// ---- the save file

void DataController::RefreshData() {
    std::string error;
    auto bytes = saves().read(dataFilePath, nrbf::kMaxStreamSize, &error);
    if (!bytes) {
        // No file is the ordinary case of a first start: nothing to say.
        if (saves().exists(dataFilePath)) engine::debugLog("save not loaded: " + error);
        return;
    }
    try {
        data = std::make_shared<GameData>(serializer().Deserialize(*bytes));
        loaded_ = true;
        unreadableFiles().erase(dataFilePath);
    } catch (const nrbf::FormatError& e) {
        engine::debugLog("save unreadable, left in place: " + dataFilePath + ": " + e.what());
        unreadableFiles().insert(dataFilePath);
    }
}

void DataController::SaveData() {
    SaveData(record());
}

void DataController::SaveData(const GameData& saved) {
    // A record that no load gave (the scene's, after a failed seed) would stand in for the
    // player's for good: the next start seeds again instead.
    if (seedFailed_ && !loaded_) {
        engine::debugLog("not saved: the shipped save could not be read, so no record was loaded");
        return;
    }
    writeSave(dataFilePath, serializer().Serialize(saved));
}

bool DataController::savesOnDisk() {
    return !saves().writing(dataFilePath) && !engine::web_page::storingData();
}

void DataController::CopyDB() {
    seedFromShippedCopy();
}

bool DataController::seedFromShippedCopy() {
    engine::AssetRequest request(engine::app_paths::streamingAssetsPath() + "/game.dat");
    request.wait(); // blocks the loop until the packaged file is read (at once on the desktop)
    if (request.failed()) {
        engine::debugLog("shipped save unusable: " + request.error());
        seedFailed_ = true;
        return false;
    }
    // A shipped copy that doesn't read as a record is no usable content either.
    try {
        serializer().Deserialize(request.bytes());
    } catch (const nrbf::FormatError& e) {
        engine::debugLog("shipped save unreadable: " + std::string(e.what()));
        seedFailed_ = true;
        return false;
    }
    writeSave(dataFilePath, request.bytes());
    RefreshData();
    return true;
}

void DataController::CheckDB() {
    if (!saves().exists(dataFilePath)) {
        CopyDB();
        return;
    }
    if (engine::deviceClass() == engine::DeviceClass::Desktop && developmentBuild) {
        // A development build's shipped copy follows the developer's current save.
        // Replaced atomically rather than deleted first, so that a seed is always there.
        std::string shipped = engine::files::join(engine::app_paths::streamingAssetsPath(), "game.dat");
        std::string error;
        auto bytes = saves().read(dataFilePath, nrbf::kMaxStreamSize, &error);
        auto status = bytes ? engine::files::writeAtomic(shipped, *bytes, false) : engine::files::Status::failure(error);
        if (!status) engine::debugLog("shipped save not replaced: " + status.error);
    }
    if (devMode && engine::deviceClass() == engine::DeviceClass::Handheld) {
        saves().remove(dataFilePath);
        unreadableFiles().erase(dataFilePath);
        if (!seedFromShippedCopy()) return;
    }
    RefreshData();
    if (!loaded_ && unreadableFiles().count(dataFilePath)) {
        // Kept aside under its own name; the player goes on from the shipped record.
        keepUnreadable(dataFilePath);
        seedFromShippedCopy();
    }
}

// ---- queries and settings of the record

bool DataController::isUnlocked(int levelNumber) const {
    const LevelData* l = record().level(levelNumber);
    return l && l->isUnlocked;
}

int DataController::getStars(int levelNumber) const {
    const LevelData* l = record().level(levelNumber);
    return l ? l->starsAwarded : 0;
}

void DataController::MusicOff() {
    RefreshData();
    record().playMusic = false;
    SaveData();
}

void DataController::MusicOn() {
    RefreshData();
    record().playMusic = true;
    SaveData();
}

void DataController::SoundOn() {
    RefreshData();
    record().playSound = true;
    SaveData();
}

void DataController::SoundOff() {
    RefreshData();
    record().playSound = false;
    SaveData();
}

void DataController::GetCoinRewardUpdate() {
    record().coinCount = saturatingAdd(record().coinCount, 1000);
    SaveData();
    uipanel.UpdatePanel->setActive(false);
}

// ---- advertisement rewards

void DataController::GetCoinsReward() {
    LevelRewardTarget& play = *RewardTargets::level;
    GameData& copy = play.rewardRecord();
    copy.coinCount = saturatingAdd(copy.coinCount, 200);
    play.RefreshUI();
    play.CoinAdReward();
}

void DataController::DontCoinsReward() {
    RewardTargets::level->RefreshUI();
}

void DataController::GetCoinsRewardStore() {
    StoreRewardTarget& store = *RewardTargets::store;
    store.rewardRecord().coinCount = saturatingAdd(store.rewardRecord().coinCount, 200);
    store.RefreshUIStore();
    store.EffectCoinAd();
}

void DataController::DontCoinsRewardStore() {
    RewardTargets::store->RefreshUIStore();
}

void DataController::GetSpellRewardStore() {
    StoreRewardTarget& store = *RewardTargets::store;
    store.rewardRecord().spells = saturatingAdd(store.rewardRecord().spells, 5);
    store.RefreshUIStoreArrow();
    store.EffectSpellAd();
}

void DataController::DontSpellRewardStore() {
    RewardTargets::store->RefreshUIStoreArrow();
}

void DataController::GetVodromReward() {
    VODROMWIZARDCHECK(1);
    WIZARDINDEXCHECK(7);
    RefreshData();
    SaveData(record());
    if (RewardTargets::store) RewardTargets::store->KeepStripPlace(); // the player's place in the list
    RewardTargets::fader->FadeInA("Store");
    invoke("GetVodromRewardEquipped", 1.0f);
}

void DataController::GetVodromRewardEquipped() {
    auto* roster = object().getBehaviour<WizardArray>();
    if (!roster) throw engine::MissingReferenceError("no wizard roster on the data controller");
    engine::SceneObject* vodrom = roster->prefabAt(7);
    if (!vodrom) throw engine::MissingReferenceError("no template for roster entry 7");
    RewardTargets::store->EquippedNewWizard(vodrom->name, roster->imageAt(7));
}

// ---- helpers

GameData& DataController::record() const {
    if (!data) throw engine::MissingReferenceError("the data controller has no record");
    return *data;
}

const SaveSerializer& DataController::serializer() {
    if (!bf) bf.emplace();
    return *bf;
}

void DataController::reflect(engine::Reflect<DataController>& r) {
    r.field("data", &DataController::data)
        .field("devMode", &DataController::devMode)
        .field("uipanel", &DataController::uipanel)
        .method("RefreshData", static_cast<void (DataController::*)()>(&DataController::RefreshData))
        .method("SaveData", static_cast<void (DataController::*)()>(&DataController::SaveData))
        .method("CopyDB", &DataController::CopyDB)
        .method("CheckDB", &DataController::CheckDB)
        .method("MusicOff", &DataController::MusicOff)
        .method("MusicOn", &DataController::MusicOn)
        .method("SoundOn", &DataController::SoundOn)
        .method("SoundOff", &DataController::SoundOff)
        .method("GetCoinRewardUpdate", &DataController::GetCoinRewardUpdate)
        .method("GetCoinsReward", &DataController::GetCoinsReward)
        .method("DontCoinsReward", &DataController::DontCoinsReward)
        .method("GetCoinsRewardStore", &DataController::GetCoinsRewardStore)
        .method("DontCoinsRewardStore", &DataController::DontCoinsRewardStore)
        .method("GetSpellRewardStore", &DataController::GetSpellRewardStore)
        .method("DontSpellRewardStore", &DataController::DontSpellRewardStore)
        .method("GetVodromReward", &DataController::GetVodromReward)
        .method("GetVodromRewardEquipped", &DataController::GetVodromRewardEquipped);
}

ENGINE_BEHAVIOUR(DataController);
