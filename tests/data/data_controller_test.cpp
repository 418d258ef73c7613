// The data controller: start-up situations, the save file, stored settings and progress rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "data/data_controller.hpp"
#include "data/game_data_json.hpp"
#include "platform/core/engine.hpp"
#include "platform/os/files.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/storage/write_behind.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;
using engine::DeviceClass;
using testing_support::runFrames;
using testing_support::SaveSandbox;
using testing_support::Scratch;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that can't be read gives an empty vector, so comparing this with known content fails
// instead of throwing.
Bytes fileBytes(const std::string& path) {
    auto b = testing_support::readFile(path);
    return b ? *b : Bytes{};
}

// Decodes what is on disk, without asking the controller, so a test can tell a saved record from
// one that only changed in memory.
GameData saved(const std::string& path) {
    return nrbf::readGameData(fileBytes(path));
}

// ASSERT_TRUE returns only from this helper: after a failed write the test is marked as failed but
// still runs on.
void save(const std::string& path, const GameData& d) {
    ASSERT_TRUE(testing_support::writeFile(path, SaveSerializer().Serialize(d)));
}

// Asked for anew at each use instead of kept in a variable, because the shared store reopens when
// the data folder changes.
engine::KeyValueStore& settings() {
    return engine::KeyValueStore::shared();
}

// Stands in for an earlier run of the game. The tests check the markers by presence, so the 0
// carries no meaning. Which markers are left out chooses the start-up situation.
void presetKeys(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        settings().setInt(k, 0);
}
// With all of these set a start is an ordinary one. With none of them, an existing save counts as
// an older installation's. Leaving out one sets off just its own step, such as the update gift or
// the rating reset.
const std::initializer_list<const char*> kAllMarkers = {"UPDATE", "UPDATECOINS", "HASPLAYGAMEBEFORE",
                                                        "RATEAGAINNNIIIVVXXAAF"};

// A record part-way through the game.
GameData progressed() {
    // Reads the build's shipped record and not the sandbox's, so the level table is filled in and
    // the result stays the same when a test damages or removes the sandbox copy. isFirstBoot is
    // set to true so that a start which clears it can be told from one that leaves it.
    GameData d = nrbf::readGameData(fileBytes(BRINDLECOVE_BUILD_ASSETS "/StreamingAssets/game.dat"));
    d.coinCount = 500;
    d.isFirstBoot = true;
    d.RateNowNumber = 7;
    d.level(2)->isUnlocked = true;
    d.level(1)->starsAwarded = 3;
    return d;
}

// Each test gets its own sandbox for the save and settings and its own scratch project for the
// scenes. The engine is declared last and so is destroyed first, while the folders it works on
// still exist.
class DataControllerTest : public ::testing::Test {
  protected:
    explicit DataControllerTest(DeviceClass device = DeviceClass::Desktop) : sandbox(device) {}

    // The controller's instance and build flag are static and outlive a test, so both are put in a
    // known state here. A development build of the tests would otherwise run the copy over the
    // shipped file in every test.
    void SetUp() override {
        DataController::instance.reset();
        DataController::developmentBuild = false;
        scratch.project({"First", "Other"});
        scratch.write("scenes/Other.json", R"({"objects": [{"name": "other"}]})");
        scene();
    }
    void TearDown() override {
        e.reset();
        DataController::instance.reset();
        // Gives back the build's own value, which SetUp replaced by false.
        DataController::developmentBuild = BRINDLECOVE_DEVELOPMENT;
    }

    // The first scene: the update panel (hidden) and the controller with its starting record.
    void scene(const std::string& record = R"({"coinCount": 42, "isFirstBoot": true})",
               bool devMode = false) {
        // The record is pasted in as raw JSON, so it must be a complete object. The file is read
        // when the scene loads, so a test that wants another record or devMode calls this before
        // boot(). The default 42 coins mark the scene's own record wherever one shows up.
        scratch.write("scenes/First.json", R"({"objects": [
            {"name": "UpdatePanel", "id": "panel", "active": false},
            {"name": "DataController", "behaviours": [
                {"type": "DataController", "devMode": )" +
                                               std::string(devMode ? "true" : "false") +
                                               R"(, "uipanel": {"UpdatePanel": "#panel"}, "data": )" +
                                               record +
                                               R"(},
                {"type": "WizardArray"}]}]})");
    }

    // Loads the first scene: creation and enable run at once, start with the first frame.
    DataController& boot() {
        // A test that starts the game twice resets e and the instance first. Otherwise the new
        // engine would be built while the old one still lives, since the assignment destroys the
        // old one last. The returned reference is good only as long as this engine's controller
        // is.
        e = scratch.engine();
        e->loadSceneNow("First");
        return *DataController::instance;
    }
    // Tests that must look or step in between enable and start call boot() and run the frame
    // themselves.
    DataController& bootAndStart() {
        DataController& dc = boot();
        runFrames(*e, 1);
        return dc;
    }
    // The search passes over inactive objects, and the panel starts inactive, so finding it means
    // that the controller has switched it on.
    bool panelShown() const { return e->find("UpdatePanel") != nullptr; }
    Bytes shippedBytes() const { return fileBytes(sandbox.shippedPath()); }
    GameData shipped() const { return nrbf::readGameData(shippedBytes()); }

    SaveSandbox sandbox;
    Scratch scratch;
    std::unique_ptr<engine::Engine> e;
};

// The device class goes through the constructor because the sandbox is a member and is built
// before SetUp runs.
class HandheldDataControllerTest : public DataControllerTest {
  protected:
    HandheldDataControllerTest() : DataControllerTest(DeviceClass::Handheld) {}
};

} // namespace

// No markers and no save: a first installation. The file is compared byte for byte, since the
// shipped copy is taken over as it is. The markers are looked for only after the first frame, when
// the start step has run.
TEST_F(DataControllerTest, NewInstallationStartsFromTheShippedRecord) {
    DataController& dc = boot();
    EXPECT_EQ(fileBytes(sandbox.savePath()), shippedBytes()) << "after the enable step";
    EXPECT_EQ(*dc.data, shipped());
    EXPECT_FALSE(panelShown());
    runFrames(*e, 1);
    for (const char* k : kAllMarkers)
        EXPECT_TRUE(settings().hasKey(k)) << k;
}

TEST_F(DataControllerTest, UpdateOverAnOlderInstallationGoesBackToTheShippedRecordAndOffersTheGift) {
    // A save without any marker is what makes this an older installation. The expected record is
    // the shipped one with isFirstBoot cleared, so nothing of progressed(), such as its 500 coins,
    // may remain.
    save(sandbox.savePath(), progressed());
    DataController& dc = bootAndStart();
    GameData expected = shipped();
    expected.isFirstBoot = false;
    EXPECT_EQ(saved(sandbox.savePath()), expected);
    EXPECT_EQ(*dc.data, expected);
    EXPECT_TRUE(panelShown());

    // The gift is added to the shipped coin count, not to the 500 coins held before the update,
    // and taking it also closes the panel.
    dc.GetCoinRewardUpdate();
    EXPECT_EQ(saved(sandbox.savePath()).coinCount, expected.coinCount + 1000);
    EXPECT_FALSE(panelShown());
}

TEST_F(DataControllerTest, OrdinaryStartKeepsProgressAndShowsNoPanel) {
    presetKeys(kAllMarkers);
    save(sandbox.savePath(), progressed());
    DataController& dc = bootAndStart();
    // isFirstBoot is still true in this record, which shows that the update step that clears it
    // did not run.
    EXPECT_EQ(*dc.data, progressed());
    EXPECT_EQ(saved(sandbox.savePath()), progressed());
    EXPECT_FALSE(panelShown());
}

TEST_F(DataControllerTest, DeletedSaveIsSeededAgainWhileTheKeysRemain) {
    presetKeys(kAllMarkers);
    DataController& dc = bootAndStart();
    EXPECT_EQ(fileBytes(sandbox.savePath()), shippedBytes());
    EXPECT_EQ(*dc.data, shipped());
}

// The marker of the update gift missing alone: the player's progress is loaded before the
// enable step clears isFirstBoot and saves, so the scene's record never replaces it.
TEST_F(DataControllerTest, UpdatePanelStepSavesThePlayersRecordNotTheScenes) {
    presetKeys({"UPDATE", "HASPLAYGAMEBEFORE", "RATEAGAINNNIIIVVXXAAF"});
    save(sandbox.savePath(), progressed());
    DataController& dc = bootAndStart();
    // The scene's record has isFirstBoot set as well, so the cleared flag alone would not tell
    // whose record was saved. The other fields do: 500 coins are the player's, 42 the scene's.
    GameData expected = progressed();
    expected.isFirstBoot = false;
    EXPECT_EQ(saved(sandbox.savePath()), expected);
    EXPECT_EQ(*dc.data, expected);
    EXPECT_TRUE(panelShown());
}

TEST_F(HandheldDataControllerTest, DevModeReseedsAtEveryEnable) {
    presetKeys(kAllMarkers);
    save(sandbox.savePath(), progressed());
    scene(R"({})", true);
    DataController& dc = bootAndStart();
    EXPECT_EQ(*dc.data, shipped());
    EXPECT_EQ(fileBytes(sandbox.savePath()), shippedBytes());

    // The save is changed behind the running controller's back, then the object is switched off
    // and on. No frame runs in between, so the shipped record can only have come from the enable
    // step.
    save(sandbox.savePath(), progressed());
    dc.object().setActive(false);
    dc.object().setActive(true);
    EXPECT_EQ(*dc.data, shipped());
}

TEST_F(DataControllerTest, DevModeHasNoEffectOnTheDesktop) {
    presetKeys(kAllMarkers);
    save(sandbox.savePath(), progressed());
    scene(R"({})", true);
    EXPECT_EQ(*bootAndStart().data, progressed());
}

TEST_F(DataControllerTest, DesktopDevelopmentBuildCopiesTheSaveOverTheShippedCopy) {
    presetKeys(kAllMarkers);
    save(sandbox.savePath(), progressed());
    // Taken before the first start, as the second half of the test expects this file to be
    // overwritten.
    Bytes original = shippedBytes();

    boot();
    EXPECT_EQ(shippedBytes(), original) << "an installed build leaves the game's own files alone";

    e.reset();
    DataController::instance.reset();
    // Set before boot(), since the copy is already made by the time the scene has loaded. No frame
    // is run in either half.
    DataController::developmentBuild = true;
    boot();
    EXPECT_EQ(shippedBytes(), fileBytes(sandbox.savePath()));
}

TEST_F(HandheldDataControllerTest, HandheldDevelopmentBuildLeavesTheShippedCopyAlone) {
    presetKeys(kAllMarkers);
    save(sandbox.savePath(), progressed());
    DataController::developmentBuild = true;
    Bytes original = shippedBytes();
    boot();
    EXPECT_EQ(shippedBytes(), original);
}

TEST_F(DataControllerTest, ALoadReplacesTheRecordAndEarlierReferencesStayTheirOwn) {
    presetKeys(kAllMarkers);
    DataController& dc = bootAndStart();
    std::shared_ptr<GameData> earlier = dc.data;
    dc.RefreshData();
    // This compares pointers and the next check compares contents: a load makes a new object with
    // equal values, and whoever holds the old one keeps it unchanged.
    ASSERT_NE(dc.data, earlier);
    EXPECT_EQ(*dc.data, *earlier);

    earlier->coinCount = 999;
    // The 999 went into the old object only. SaveData() without an argument therefore writes the
    // controller's own record, and the 999 reaches the file only when the old object is passed in
    // below.
    EXPECT_NE(dc.data->coinCount, 999);
    dc.SaveData();
    EXPECT_EQ(saved(sandbox.savePath()), *dc.data);

    dc.SaveData(*earlier); // another behaviour's copy: the file holds the copy written last
    dc.RefreshData();
    EXPECT_EQ(dc.data->coinCount, 999);
}

TEST_F(DataControllerTest, SaveAndRefreshRoundTripEveryFieldAndLeaveNoTemporaryFiles) {
    presetKeys(kAllMarkers);
    DataController& dc = bootAndStart();
    // The values differ from plain defaults where a codec could slip: a negative score, an empty
    // slot in the level table and a further level after that slot, which must keep its place.
    GameData d = progressed();
    d.score = -3;
    d.lives = 2;
    d.spells = 11;
    d.loadCount = 1;
    d.vodromUnlocked = true;
    d.playSound = false;
    d.levelData->push_back(std::nullopt);
    d.levelData->push_back(LevelData{100, true, 1});
    for (int i = 0; i < 3; ++i)
        dc.SaveData(d);
    // Loaded before the flush, so the last record saved must come back even if its write is still
    // waiting.
    dc.RefreshData();
    EXPECT_EQ(*dc.data, d);
    engine::WriteBehind::shared().flush(); // a write in progress has its temporary file
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(sandbox.dataDir))
        names.push_back(f.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game.dat", "settings.json", "settings.json.last-good"}));
}

TEST_F(DataControllerTest, CheckLevelOpensEachNextWorldFromTheStarsOfTheWorldBefore) {
    presetKeys(kAllMarkers);
    // The last level of a world gates the first of the next. Level 10 with 2 stars opens 11 and
    // level 90 with 1 star opens 91, while 0 stars on level 20 and the impossible 4 on level 30
    // leave 21 and 31 locked.
    GameData d = shipped();
    d.level(10)->starsAwarded = 2;
    d.level(20)->starsAwarded = 0;
    d.level(30)->starsAwarded = 4; // not a star count: opens nothing
    d.level(90)->starsAwarded = 1;
    save(sandbox.savePath(), d);
    bootAndStart();
    GameData after = saved(sandbox.savePath());
    EXPECT_TRUE(after.level(11)->isUnlocked);
    EXPECT_FALSE(after.level(21)->isUnlocked);
    EXPECT_FALSE(after.level(31)->isUnlocked);
    EXPECT_TRUE(after.level(91)->isUnlocked);
}

// Level 11 is open already, so the start step has nothing to change in the record. Only the return
// of the deleted file shows that it saved.
TEST_F(DataControllerTest, CheckLevelSavesAtEveryStartEvenWhenTheWorldIsOpenAlready) {
    presetKeys(kAllMarkers);
    GameData d = shipped();
    d.level(10)->starsAwarded = 3;
    d.level(11)->isUnlocked = true;
    save(sandbox.savePath(), d);
    boot();
    testing_support::removeFile(sandbox.savePath()); // so that the start step's save shows
    runFrames(*e, 1);
    EXPECT_EQ(saved(sandbox.savePath()), d);

    e.reset();
    DataController::instance.reset();
    // The same start without stars on level 10. Level 11 stays unlocked in the record, so it is
    // the stars and not the open level that decide about the save.
    d.level(10)->starsAwarded = 0;
    save(sandbox.savePath(), d);
    boot();
    testing_support::removeFile(sandbox.savePath());
    runFrames(*e, 1);
    EXPECT_FALSE(testing_support::fileExists(sandbox.savePath())) << "no stars, no save";
}

// Level numbers come from scenes and buttons: outside the table they read as locked, and a
// table too short for a world gate opens nothing instead of indexing past its end.
TEST_F(DataControllerTest, LevelNumbersOutsideTheTableDoNothing) {
    presetKeys(kAllMarkers);
    GameData d;
    // Eleven empty slots, with indices 0 to 10. Level 10 gets 3 stars below, which would open
    // level 11, the first index past the end, so the start must leave the record as it was saved.
    d.levelData.emplace(11);
    (*d.levelData)[10] = LevelData{10, true, 3};
    (*d.levelData)[5] = LevelData{5, true, 2};
    save(sandbox.savePath(), d);
    DataController& dc = bootAndStart();
    EXPECT_EQ(saved(sandbox.savePath()), d);
    for (int n : {-1, 11, 91, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_FALSE(dc.isUnlocked(n)) << n;
        EXPECT_EQ(dc.getStars(n), 0) << n;
    }
    EXPECT_FALSE(dc.isUnlocked(4)) << "an empty slot";
    EXPECT_TRUE(dc.isUnlocked(5));
    EXPECT_EQ(dc.getStars(5), 2);

    // Here the table is absent altogether, not just short, and a lookup still has to answer
    // locked.
    d.levelData.reset();
    save(sandbox.savePath(), d);
    dc.RefreshData();
    EXPECT_FALSE(dc.isUnlocked(1));
}

TEST_F(DataControllerTest, RatingCountIsResetOncePerInstallation) {
    // Only the rating marker is missing, so the first start sets the count from 40 to 0 and writes
    // the marker. The second start finds the marker and leaves the 12 alone.
    presetKeys({"UPDATE", "UPDATECOINS", "HASPLAYGAMEBEFORE"});
    GameData d = shipped();
    d.RateNowNumber = 40;
    save(sandbox.savePath(), d);
    bootAndStart();
    EXPECT_EQ(saved(sandbox.savePath()).RateNowNumber, 0);
    EXPECT_TRUE(settings().hasKey("RATEAGAINNNIIIVVXXAAF"));

    e.reset();
    DataController::instance.reset();
    d.RateNowNumber = 12;
    save(sandbox.savePath(), d);
    bootAndStart();
    EXPECT_EQ(saved(sandbox.savePath()).RateNowNumber, 12);
}

TEST_F(DataControllerTest, FirstRunDefaultsOwnTheFirstWizardAndEquipNothing) {
    boot();
    // Counted after boot() so that only the writes of the start step are measured.
    std::size_t writes = settings().writes();
    runFrames(*e, 1);
    EXPECT_EQ(settings().writes(), writes + 2) << "the first-run keys in one write, then the rating marker";
    EXPECT_EQ(DataController::RODWEWIZARDCHECK(), 1);
    for (const char* wizard : {"Yoste", "Whilot", "Crowne", "Mubu", "Timene", "Scarte", "Vodrom"}) {
        EXPECT_TRUE(settings().hasKey(wizard)) << wizard;
        EXPECT_EQ(settings().getInt(wizard, -1), 0) << wizard;
    }
    EXPECT_EQ(DataController::VODROMWIZARDCHECK(), 0);
    // The equipped wizard has no stored value on a first run. The check below still reads 0, which
    // is what an absent key gives.
    EXPECT_FALSE(settings().hasKey(DataController::WIZARD_INDEX));
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 0);

    // Written through: a store that opens the file now sees the same values.
    DataController::WIZARDINDEXCHECK(4);
    DataController::MUBUWIZARDCHECK(1);
    // A second store on the same file sees only what has reached the disk, not the values the
    // shared store holds in memory.
    engine::KeyValueStore reopened(sandbox.dataDir + "/settings.json");
    EXPECT_EQ(reopened.getInt("Cube Index"), 4);
    EXPECT_EQ(reopened.getInt("Mubu"), 1);

    // Later starts write no defaults again.
    e.reset();
    DataController::instance.reset();
    // Set between the two runs: a start that wrote the defaults again would turn this 1 back into
    // 0.
    DataController::YOSTEWIZARDCHECK(1);
    bootAndStart();
    EXPECT_EQ(DataController::YOSTEWIZARDCHECK(), 1);
}

TEST_F(DataControllerTest, SoundAndMusicSwitchesLoadChangeAndSave) {
    presetKeys(kAllMarkers);
    DataController& dc = bootAndStart();
    struct Step {
        void (DataController::*op)();
        bool sound, music;
    };
    // From both on, the pairs go off/on, off/off, off/on, on/on (sound/music). Each step moves one
    // switch while the other must keep its value, so a method that touches the wrong flag or
    // doesn't save is caught.
    for (Step s :
         {Step{&DataController::SoundOff, false, true}, Step{&DataController::MusicOff, false, false},
          Step{&DataController::MusicOn, false, true}, Step{&DataController::SoundOn, true, true}}) {
        (dc.*s.op)();
        GameData file = saved(sandbox.savePath());
        EXPECT_EQ(file.playSound, s.sound);
        EXPECT_EQ(file.playMusic, s.music);
    }
}

// An unreadable save found at start is kept aside and the player goes on from the shipped record:
// saving the scene's record over it would leave a save with no level table for good.
TEST_F(DataControllerTest, AnUnreadableSaveIsKeptAsideAtStartAndTheShippedRecordLoaded) {
    presetKeys(kAllMarkers);
    Bytes garbage = {0, 1, 0, 0, 0, 0xff, 0xff};
    ASSERT_TRUE(testing_support::writeFile(sandbox.savePath(), garbage));
    DataController& dc = bootAndStart();
    EXPECT_EQ(fileBytes(sandbox.savePath() + ".unreadable"), garbage);
    EXPECT_EQ(*dc.data, shipped());
    EXPECT_EQ(saved(sandbox.savePath()), shipped());

    // One found unreadable later in the run is left in place until the next save.
    ASSERT_TRUE(testing_support::writeFile(sandbox.savePath(), garbage));
    dc.RefreshData();
    EXPECT_EQ(*dc.data, shipped()) << "the record stays";
    EXPECT_EQ(fileBytes(sandbox.savePath()), garbage);
    // Saving moves the unreadable file out of the way first. The plain ".unreadable" name is taken
    // by the one found at start, so this one gets the number 2 and neither is lost.
    dc.SaveData();
    EXPECT_EQ(fileBytes(sandbox.savePath() + ".unreadable.2"), garbage);
    EXPECT_EQ(saved(sandbox.savePath()), shipped());
}

TEST_F(DataControllerTest, UnusableShippedCopyWritesNothing) {
    ASSERT_TRUE(testing_support::writeFile(sandbox.shippedPath(), Bytes{1, 2, 3}));
    DataController& dc = boot();
    EXPECT_FALSE(testing_support::fileExists(sandbox.savePath()));
    // The 42 coins are the scene's own: with nothing to load, the record from the scene stays in
    // memory but isn't written as a save.
    EXPECT_EQ(dc.data->coinCount, 42);

    testing_support::removeFile(sandbox.shippedPath());
    dc.CopyDB();
    EXPECT_FALSE(testing_support::fileExists(sandbox.savePath()));
}

TEST_F(DataControllerTest, ADuplicateControllerLoadsIntoItsOwnRecordAndRemovesItself) {
    presetKeys(kAllMarkers);
    save(sandbox.savePath(), progressed());
    DataController& first = bootAndStart();
    e->loadSceneNow("First");
    auto duplicates = e->findObjectsOfType<DataController>();
    ASSERT_EQ(duplicates.size(), 2u);
    // The search promises no order, so the newcomer is found by comparing addresses. It has loaded
    // the save into a record of its own, and the next frame removes it while the first controller
    // stays the instance.
    DataController* second = duplicates[0] == &first ? duplicates[1] : duplicates[0];
    EXPECT_EQ(*second->data, progressed());
    EXPECT_NE(second->data, first.data);
    runFrames(*e, 1);
    EXPECT_EQ(DataController::instance.get(), &first);
    EXPECT_EQ(e->findObjectsOfType<DataController>().size(), 1u);
}

// ---- progress that must survive damaged files, failed writes and kills

namespace {

std::string settingsPath(const SaveSandbox& s) {
    return s.dataDir + "/settings.json";
}

// Replaces the settings file by a damaged one, as a disk fault or a hand edit would leave it.
void damageSettings(const std::string& path, const std::string& how) {
    // The error code overload keeps a missing file from throwing, and remove_all also clears a
    // folder left in its place.
    std::error_code ec;
    fs::remove_all(path, ec);
    if (how == "folder") {
        fs::create_directory(path);
        return;
    }
    std::ofstream(path, std::ios::binary) << how;
    // The text is valid JSON, so only the missing permission makes it unreadable. That has no
    // effect for root, which is why the tests skip this entry then.
    if (how == "{\"Cube Index\": 1}") fs::permissions(path, fs::perms::none); // unreadable
}

// The shared store as the next start finds it: it reopens when the data folder changes.
void reopenSettings() {
    // Using the store while another sandbox is in force makes it leave the current folder. When
    // that sandbox ends, the next use opens the real file again. Without this the store would
    // answer from memory and a damaged file would go unnoticed.
    SaveSandbox elsewhere;
    settings();
}

// Each entry is the content of the damaged file, apart from "folder", which makes a folder
// instead. 4294967296 is 2^32 and the longer number is 2^64 - 1, both too large for an int. The
// last entry is also compared word for word in damageSettings and in the tests, so change them
// together.
const std::vector<std::string> kDamagedSettings = {
    "{\"UPDATE\": 0, \"UPDATECO", // truncated
    "{\"UPDATE\": \"0\"}",         // a value of the wrong type
    "{\"UPDATE\": 4294967296}",    // out of range
    "{\"UPDATE\": 18446744073709551615}",
    "{\"UPD\xff\xfeTE\": 0}", // not UTF-8
    "folder",
    "{\"Cube Index\": 1}", // made unreadable
};

} // namespace

TEST_F(DataControllerTest, DamagedSettingsComeBackFromTheLastGoodCopyAndNeverCostTheSave) {
    for (const std::string& how : kDamagedSettings) {
        SCOPED_TRACE(how);
        if (how == "{\"Cube Index\": 1}" && geteuid() == 0) continue; // root reads it anyway
        SaveSandbox fresh;
        DataController::instance.reset();
        bootAndStart(); // an installation with its markers
        DataController::YOSTEWIZARDCHECK(1);
        // Written only after the start has set the markers; put there before it, the save would
        // have been taken for an older installation's and replaced.
        save(fresh.savePath(), progressed());
        e.reset();
        DataController::instance.reset();

        damageSettings(settingsPath(fresh), how);
        reopenSettings();
        DataController& dc = bootAndStart();
        EXPECT_EQ(*dc.data, progressed());
        EXPECT_EQ(saved(fresh.savePath()), progressed()) << "the save is the player's";
        EXPECT_FALSE(panelShown());
        EXPECT_EQ(DataController::YOSTEWIZARDCHECK(), 1) << "the settings as they were last written";
        e.reset();
        DataController::instance.reset();
    }
}

TEST_F(DataControllerTest, DamagedSettingsWithNoGoodCopyRebuildTheMarkersAndKeepTheSave) {
    for (const std::string& how : kDamagedSettings) {
        SCOPED_TRACE(how);
        if (how == "{\"Cube Index\": 1}" && geteuid() == 0) continue;
        SaveSandbox fresh;
        DataController::instance.reset();
        save(fresh.savePath(), progressed());
        // Damaged before anything asks for the store in this folder, so the first open already
        // meets the bad file. A damaged file must not count as a missing one: a save with no
        // settings at all takes the update path and would lose this progress.
        damageSettings(settingsPath(fresh), how);
        DataController& dc = bootAndStart();
        EXPECT_EQ(*dc.data, progressed());
        EXPECT_EQ(saved(fresh.savePath()), progressed()) << "settings alone never replace a save";
        EXPECT_FALSE(panelShown()) << "no update gift for a damaged file";
        for (const char* k : kAllMarkers)
            EXPECT_TRUE(settings().hasKey(k)) << k;
        EXPECT_EQ(DataController::RODWEWIZARDCHECK(), 1);
        e.reset();
        DataController::instance.reset();
    }
}

TEST_F(DataControllerTest, TheUpdatePathKeepsTheOldSaveAside) {
    save(sandbox.savePath(), progressed());
    // Kept as raw bytes, because the copy set aside must be the old file itself and not a record
    // written anew.
    Bytes before = fileBytes(sandbox.savePath());
    bootAndStart();
    EXPECT_EQ(fileBytes(sandbox.savePath() + ".before-update"), before);
    EXPECT_NE(saved(sandbox.savePath()), progressed()) << "the update path itself stands";
}

// A start whose seeding fails writes no record of its own: the next start seeds again.
TEST_F(DataControllerTest, AFailedSeedWritesNothingAndTheNextStartSeedsAgain) {
    // Taken from the fixture's own sandbox, which the loop leaves alone, so that each round can
    // repair its shipped copy from it.
    Bytes shippedCopy = shippedBytes();
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "undecodable");
        SaveSandbox fresh;
        DataController::instance.reset();
        if (missing)
            testing_support::removeFile(fresh.shippedPath());
        else
            ASSERT_TRUE(testing_support::writeFile(fresh.shippedPath(), Bytes{0, 1, 2, 3}));
        bootAndStart();
        // Further frames give a late save the chance to show. A save written here would make the
        // next start take the scene's record for the player's progress.
        runFrames(*e, 5);
        EXPECT_FALSE(testing_support::fileExists(fresh.savePath()));

        e.reset();
        DataController::instance.reset();
        ASSERT_TRUE(testing_support::writeFile(fresh.shippedPath(), shippedCopy));
        DataController& dc = bootAndStart();
        EXPECT_EQ(*dc.data, nrbf::readGameData(shippedCopy));
        e.reset();
        DataController::instance.reset();
    }
}

TEST(ShippedSave, IsReadableByEveryone) {
    fs::perms p = fs::status(BRINDLECOVE_BUILD_ASSETS "/StreamingAssets/game.dat").permissions();
    EXPECT_NE(p & fs::perms::others_read, fs::perms::none);
    EXPECT_NE(p & fs::perms::group_read, fs::perms::none);
}

// A folder in place of the save stands for every write the system refuses (disk full, read-only
// folder, no permission): the player is told once, the game goes on with its newest record, and
// the next save tries again.
TEST_F(DataControllerTest, AFailedSaveIsToldOnceAndTheNextSaveTriesAgain) {
    presetKeys(kAllMarkers);
    save(sandbox.savePath(), progressed());
    std::vector<std::string> logged;
    // The sink holds a reference to the local vector, so it has to be taken off before the vector
    // goes.
    engine::setLogSink([&](const std::string& m) { logged.push_back(m); });
    DataController& dc = bootAndStart();
    // Lets the writes of the start finish before the file is swapped for a folder, so that the one
    // message counted below belongs to the save made here.
    engine::WriteBehind::shared().flush();
    testing_support::removeFile(sandbox.savePath());
    fs::create_directory(sandbox.savePath());

    dc.data->coinCount = 600;
    dc.SaveData();
    engine::WriteBehind::shared().flush();
    runFrames(*e, 2);
    auto notice = e->report(false)["notice"];
    ASSERT_TRUE(notice.is_string()) << "a notice in the game";
    // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(notice.get<std::string>().rfind("Progress could not be saved: ", 0), 0u) << notice;
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(sandbox.savePath()), std::string::npos) << logged[0];

    dc.data->coinCount = 700;
    dc.SaveData();
    engine::WriteBehind::shared().flush();
    runFrames(*e, 2);
    EXPECT_EQ(logged.size(), 1u) << "told once, not at every save or frame";
    // The path still holds a folder, so the 700 can't come from disk: a load has to give back the
    // newest record that is waiting to be written.
    dc.RefreshData();
    EXPECT_EQ(dc.data->coinCount, 700) << "the game goes on with its newest record";

    fs::remove(sandbox.savePath());
    dc.SaveData();
    engine::WriteBehind::shared().flush();
    EXPECT_EQ(saved(sandbox.savePath()).coinCount, 700);
    engine::setLogSink(nullptr);
}

// Settings that can't be written either are told once for as long as they keep failing.
TEST_F(DataControllerTest, SettingsThatKeepFailingAreToldOnce) {
    presetKeys(kAllMarkers);
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& m) { logged.push_back(m); });
    bootAndStart();
    testing_support::removeFile(settingsPath(sandbox));
    fs::create_directory(settingsPath(sandbox));
    // Each value differs from the one before, so every call is a real change that the store has to
    // try to write.
    for (int owned : {1, 0, 1}) {
        DataController::YOSTEWIZARDCHECK(owned);
        runFrames(*e, 2);
    }
    engine::setLogSink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(settingsPath(sandbox)), std::string::npos) << logged[0];
    fs::remove(settingsPath(sandbox));
}

// A first start on a full disk (folders in place of both files refuse every write), space coming
// back in the run: the refused settings go to disk with the next save, so the next start finds an
// installation, not an older one to update.
TEST_F(DataControllerTest, RefusedSettingsAreWrittenAgainAsSavesAre) {
    SaveSandbox fresh;
    DataController::instance.reset();
    settings(); // the store opens on the empty folder
    fs::create_directory(settingsPath(fresh));
    fs::create_directory(fresh.savePath());
    DataController& dc = bootAndStart();
    engine::WriteBehind::shared().flush();
    EXPECT_TRUE(settings().failing());
    fs::remove(settingsPath(fresh));
    fs::remove(fresh.savePath());

    dc.data->coinCount = 321;
    // Only the record is saved here, yet the refused settings must go out too: failing() turns
    // false without any setting being changed.
    dc.SaveData();
    engine::WriteBehind::shared().flush();
    EXPECT_FALSE(settings().failing());
    e.reset();
    DataController::instance.reset();

    reopenSettings();
    DataController& next = bootAndStart();
    // Had the markers not reached the disk, this save would look like an older installation's, and
    // the update path would have put the shipped coins in place of the 321.
    EXPECT_EQ(next.data->coinCount, 321);
    EXPECT_FALSE(fs::exists(fresh.savePath() + ".before-update")) << "not the update path";
    EXPECT_EQ(DataController::RODWEWIZARDCHECK(), 1);
    e.reset();
    DataController::instance.reset();
}

TEST_F(DataControllerTest, EveryUnreadableSaveIsKeptAsideUnderItsOwnNumber) {
    presetKeys(kAllMarkers);
    // The two differ in their second byte, so the checks at the end can tell which file went under
    // which name.
    Bytes first = {0, 1, 0, 0, 0, 0xff, 0xff}, second = {0, 2, 0, 0, 0, 0xff, 0xff};
    for (const Bytes& garbage : {first, second}) {
        ASSERT_TRUE(testing_support::writeFile(sandbox.savePath(), garbage));
        bootAndStart().SaveData();
        e.reset();
        DataController::instance.reset();
    }
    EXPECT_EQ(fileBytes(sandbox.savePath() + ".unreadable"), first);
    EXPECT_EQ(fileBytes(sandbox.savePath() + ".unreadable.2"), second);
}

TEST_F(DataControllerTest, TemporaryFilesOfKilledWritesAreRemovedAtTheNextStart) {
    presetKeys(kAllMarkers);
    save(sandbox.savePath(), progressed());
    const std::string outside = sandbox.root + "/elsewhere.txt";
    std::ofstream(outside) << "the player's";
    struct Entry {
        const char* name;
        const char* kind; // "file", "link" (to a file outside the folder) or "folder"
        bool removed;
    };
    // Three things must hold for a removal: the name starts with one of the game's own files, six
    // characters and ".writing" follow, and it is a plain file. "Ab12Cd" fits, "Mn90" is two
    // characters short, and "backup" has the six letters but not the ending.
    const std::vector<Entry> entries = {
        {"game.dat.Ab12Cd.writing", "file", true},
        {"settings.json.Zx98Yw.writing", "file", true},
        {"settings.json.last-good.Qw34Er.writing", "file", true}, // a killed write of the copy
        {"game.dat.backup", "file", false}, // six letters, but the player's
        {"settings.json.backup", "file", false},
        {"game.dat.mine", "file", false},
        {"game.dat.Ef56Gh.writing", "link", false},
        {"game.dat.Ij78Kl.writing", "folder", false},
        {"game.dat.Mn90.writing", "file", false},
    };
    for (const Entry& en : entries) {
        std::string path = sandbox.dataDir + "/" + en.name;
        if (std::string(en.kind) == "link")
            fs::create_symlink(outside, path);
        else if (std::string(en.kind) == "folder")
            fs::create_directory(path);
        else
            std::ofstream(path) << "half";
    }
    bootAndStart();
    // symlink_status looks at the entry itself and doesn't follow it, so a link that was kept
    // counts as present on its own account.
    for (const Entry& en : entries)
        EXPECT_EQ(fs::symlink_status(sandbox.dataDir + "/" + en.name).type() == fs::file_type::not_found, en.removed)
            << en.name;
    EXPECT_TRUE(fs::exists(outside)) << "a link's target is never touched";
}
