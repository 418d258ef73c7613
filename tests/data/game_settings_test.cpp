// The settings table: what a stored value reads back as, what a reset and a run's own values do.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/game_settings.hpp"
#include "platform/storage/key_value_store.hpp"
#include "support/save_sandbox.hpp"

namespace {

// Run values are static state that outlives a test, so they are cleared on both sides of it; a
// speed of 60 set for one run would otherwise reach the next test. The sandbox, being a member, is
// built before the first clear and torn down after the second.
struct Fresh {
    testing_support::SaveSandbox sandbox;
    Fresh() { GameSettings::clearRunValues(); }
    ~Fresh() { GameSettings::clearRunValues(); }
};

TEST(GameSettings, WithNothingStoredEveryOptionIsTheGameAsItPlaysToday) {
    Fresh fresh;
    std::set<std::string_view> keys;
    for (const SettingOption& o : GameSettings::options()) {
        SCOPED_TRACE(std::string(o.key));
        EXPECT_TRUE(keys.insert(o.key).second) << "a key twice";
        EXPECT_EQ(GameSettings::get(o.key), o.defaultValue);
        // A default has to lie in its row's range and on its steps, or it would read back as
        // another number, as 73 does for EffectsVolume when it comes back as 75.
        EXPECT_EQ(GameSettings::clampTo(o, o.defaultValue), o.defaultValue) << "a default off the row's steps";
    }
    EXPECT_FALSE(GameSettings::anyAssist());
    EXPECT_EQ(GameSettings::speed(), 1.0f);
    EXPECT_TRUE(GameSettings::on(setting::ScreenShake));
    EXPECT_FALSE(GameSettings::on(setting::Vibration));
}

TEST(GameSettings, AStoredValueReadsBackInsideItsRowAndOnItsSteps) {
    struct Case {
        std::string_view key;
        int stored, reads;
    };
    // Values past an end read as that end (250 as 100, -4 as 0), those between steps as a step. 65
    // lies midway between 60 and 70 and goes up.
    const Case cases[] = {
        {setting::MusicVolume, 30, 30},      {setting::MusicVolume, 250, 100}, {setting::EffectsVolume, -4, 0},
        {setting::EffectsVolume, 73, 75},    {setting::TouchSize, 20, 60},     {setting::TouchOpacity, 1000, 100},
        {setting::GameSpeed, 65, 70},        {setting::GameSpeed, 10, 60},     {setting::NoHeartLoss, 7, 1},
        {setting::ScreenShake, 0, 0},
    };
    for (const Case& c : cases) {
        Fresh fresh;
        SCOPED_TRACE(std::string(c.key) + " stored as " + std::to_string(c.stored));
        // Goes past GameSettings::set, so the raw number is in the store and get has to bring it
        // into range.
        engine::KeyValueStore::shared().setInt(std::string(c.key), c.stored); // as a hand-edited file holds it
        EXPECT_EQ(GameSettings::get(c.key), c.reads);
    }
}

TEST(GameSettings, ASetIsOnDiskAtOnceAndAResetPutsEveryRowBackInOneWrite) {
    Fresh fresh;
    const std::string path = engine::KeyValueStore::shared().path();
    GameSettings::set(setting::MusicVolume, 40);
    GameSettings::set(setting::AirJump, 1);
    GameSettings::set("NoSuchOption", 5);
    {
        // A second store on the same path sees just what reached the file, not what the shared one
        // holds in memory.
        engine::KeyValueStore fromDisk(path); // what the next start reads
        // The keys are spelled out here because they are the names in players' files: renaming one
        // would orphan its stored value.
        EXPECT_EQ(fromDisk.getInt("MusicVolume"), 40);
        EXPECT_EQ(fromDisk.getInt("AssistAirJump"), 1);
        EXPECT_FALSE(fromDisk.hasKey("NoSuchOption"));
    }
    EXPECT_TRUE(GameSettings::anyAssist());
    const std::size_t writes = engine::KeyValueStore::shared().writes();
    const unsigned seen = GameSettings::generation();
    GameSettings::resetToDefaults();
    EXPECT_EQ(engine::KeyValueStore::shared().writes(), writes + 1);
    EXPECT_NE(GameSettings::generation(), seen);
    engine::KeyValueStore fromDisk(path);
    // With -1 as the fallback, a row the reset left out of the file can't pass for a default of 0.
    for (const SettingOption& o : GameSettings::options())
        EXPECT_EQ(fromDisk.getInt(std::string(o.key), -1), o.defaultValue) << o.key;
    EXPECT_FALSE(GameSettings::anyAssist());
}

TEST(GameSettings, ARunsOwnValuesComeFirstAndAreNeverStored) {
    Fresh fresh;
    GameSettings::set(setting::GameSpeed, 90);
    GameSettings::setForRun(setting::GameSpeed, 60);
    EXPECT_EQ(GameSettings::get(setting::GameSpeed), 60);
    EXPECT_FLOAT_EQ(GameSettings::speed(), 0.6f);
    EXPECT_EQ(engine::KeyValueStore::shared().getInt("AssistGameSpeed"), 90);
    // The player's own choice on the screen then stands.
    GameSettings::set(setting::GameSpeed, 80);
    // Were the run's 60 not dropped by set, it would still hide the 80.
    EXPECT_EQ(GameSettings::get(setting::GameSpeed), 80);
}

} // namespace
