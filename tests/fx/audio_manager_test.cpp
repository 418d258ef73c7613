/*
 * Runs the audio manager in a small scene built by hand, with a music object, two buttons and
 * clips filled in from one table. The manager reads the data controller's record when it starts,
 * so a test sets the record first, builds the manager and then runs a frame. Effects are read back
 * from the silent audio output, music from its player and the switches from the button pictures.
 * Toggles change the record in memory.
 */
#include "fx/audio_manager.hpp"

#include "fx/fx_fixture.hpp"
#include "platform/audio/music_player.hpp"
#include "platform/ui/image.hpp"

using namespace world_testing;

namespace {

using Play = void (AudioManager::*)(Vec3);

// The thirteen effects and their clips, by the sound files the build makes.
struct Effect {
    // Method and clip are held as pointers to members, so one loop can fill in the clips and
    // another can call the effects on whichever manager a test has built.
    Play play;
    engine::AudioClip PlayerAudio::*clip;
    const char* file;
};
// The manager() helper and the playback tests all walk this table, so a new row is loaded and
// played without further code. The expected total of 13 in the playback test has to grow with it.
const Effect kEffects[] = {
    {&AudioManager::PlayerJump, &PlayerAudio::playerJump, "sounds/playerJump.wav"},
    {&AudioManager::CoinPickup, &PlayerAudio::coinPickup, "sounds/coinPickup.wav"},
    {&AudioManager::HeartColected, &PlayerAudio::heartPickup, "sounds/heartPickup.wav"},
    {&AudioManager::FireSpells, &PlayerAudio::fireSpells, "sounds/fireSpells.wav"},
    {&AudioManager::EnemyExplosion, &PlayerAudio::enemyExplosion, "sounds/enemyExplosion.ogg"},
    {&AudioManager::BreakablesCrates, &PlayerAudio::breakCrates, "sounds/breakCrates.wav"},
    {&AudioManager::WaterSplash, &PlayerAudio::waterSplash, "sounds/waterSplash.ogg"},
    {&AudioManager::CollectSpells, &PlayerAudio::collectSpells, "sounds/collectSpells.ogg"},
    {&AudioManager::BookFound, &PlayerAudio::bookFound, "sounds/bookFound.ogg"},
    {&AudioManager::EnemyHit, &PlayerAudio::enemyHit, "sounds/enemyHit.wav"},
    {&AudioManager::PlayerDied, &PlayerAudio::playerDied, "sounds/playerDied.ogg"},
    {&AudioManager::PlayerHurt, &PlayerAudio::playerHurt, "sounds/playerHurt.wav"},
    {&AudioManager::LevelCleared, &PlayerAudio::levelcleared, "sounds/levelcleared.ogg"},
};

class Sounds : public fx_testing::FxTest {
  protected:
    // The four pictures are kept in the fixture so that tests can compare a button's sprite with
    // the very ones given to the manager.
    void SetUp() override {
        FxTest::SetUp();
        on = engine::Sprite::load(e->assets(), "sprites/ui/button_sound_on.svg");
        off = engine::Sprite::load(e->assets(), "sprites/ui/button_sound_off.svg");
        mOn = engine::Sprite::load(e->assets(), "sprites/ui/button_music_on.svg");
        mOff = engine::Sprite::load(e->assets(), "sprites/ui/button_music_off.svg");
    }
    // The static instance has to be cleared between tests, because a manager does not register
    // while an earlier one is still in place.
    void TearDown() override {
        AudioManager::instance.reset();
        FxTest::TearDown();
    }
    // Builds the scene and returns a manager that has not started yet. Its fields are filled after
    // it is added, which works because it starts with the next frame. With musicActive a test
    // chooses the state of the music object before that start.
    AudioManager& manager(bool musicActive = true) {
        SceneObject& music = object("Music");
        music.addBehaviour<engine::MusicPlayer>().clip =
            engine::AudioClip::load(e->assets(), "sounds/music/meadow.ogg");
        music.setActive(musicActive);
        SceneObject& bs = object("buttonSound");
        bs.addBehaviour<engine::Image>();
        SceneObject& bm = object("buttonMusic");
        bm.addBehaviour<engine::Image>();
        auto& a = object("Audio").addBehaviour<AudioManager>();
        for (const Effect& fx : kEffects)
            a.playerAudio.*fx.clip = engine::AudioClip::load(e->assets(), fx.file);
        a.BGMusic = music.ref();
        a.buttonSound = bs.ref();
        a.buttonMusic = bm.ref();
        a.imageSoundOn = on;
        a.imageSoundOff = off;
        a.imageMusicOn = mOn;
        a.imageMusicOff = mOff;
        return a;
    }
    // Gives the picture the button shows now, so it has to be called again after a toggle.
    const engine::Sprite& shown(AudioManager& a, bool music) {
        return (music ? a.buttonMusic : a.buttonSound)->getBehaviour<engine::Image>()->sprite;
    }
    bool musicPlaying(AudioManager& a) { return a.BGMusic->getBehaviour<engine::MusicPlayer>()->isPlaying(); }
    engine::Sprite on, off, mOn, mOff;
};

TEST_F(Sounds, StartFollowsTheControllersRecordForBothSwitches) {
    struct Case {
        bool sound, music;
    };
    // SetUp and TearDown are called by hand around each row, which gives all four combinations a
    // fresh record and no registered manager.
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SetUp();
        record().playSound = c.sound;
        record().playMusic = c.music;
        // The music object begins in the opposite state to the record, so the start must really
        // switch it. With playMusic true, it begins inactive and has to be active and playing one
        // frame later.
        AudioManager& a = manager(!c.music);
        frames(1);
        EXPECT_EQ(AudioManager::instance.get(), &a);
        EXPECT_EQ(a.soundOn, c.sound);
        EXPECT_EQ(a.BGMusic->activeSelf(), c.music);
        EXPECT_EQ(musicPlaying(a), c.music);
        EXPECT_EQ(shown(a, false), c.sound ? on : off);
        EXPECT_EQ(shown(a, true), c.music ? mOn : mOff);
        TearDown();
    }
}

TEST_F(Sounds, EveryEffectPlaysItsClipOnceAtFullVolumeAndOverlaps) {
    record().playSound = true;
    AudioManager& a = manager();
    frames(1);
    // The reference stays on the live output, so its effect list grows as the loop plays.
    auto& silent = e->system<engine::AudioSystem>().silent();
    for (const Effect& fx : kEffects) {
        (a.*fx.play)({0, 0, 0});
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // recorded.
        ASSERT_FALSE(silent.effects.empty());
        EXPECT_EQ(silent.effects.back().clip, fx.file);
        EXPECT_FLOAT_EQ(silent.effects.back().volume, 1.0f);
    }
    EXPECT_EQ(silent.effects.size(), 13u);
    // Two calls without a frame between them must add two entries, 13 + 2 = 15, so the second
    // neither replaces nor cancels the first.
    a.CoinPickup({0, 0, 0});
    a.CoinPickup({0, 0, 0});
    EXPECT_EQ(silent.effects.size(), 15u) << "overlapping calls both play";
}

TEST_F(Sounds, WithSoundOffNothingPlaysWhileTheMusicFollowsItsOwnFlag) {
    record().playSound = false;
    record().playMusic = true;
    // The music object starts inactive while the record asks for music, so hearing it shows that
    // its switch does not depend on the sound flag.
    AudioManager& a = manager(false);
    frames(1);
    for (const Effect& fx : kEffects)
        (a.*fx.play)({1, 1, 0});
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(musicPlaying(a));
}

// BgSoundOff acts on the music object and leaves the record alone, whereas ToggleMusic changes the
// object, the manager's flag, the record and the picture together.
TEST_F(Sounds, MusicOffThenToggleMusicWithTheFlagOffSwitchesItOnAgain) {
    record().playMusic = false;
    AudioManager& a = manager();
    frames(1);
    EXPECT_FALSE(musicPlaying(a));
    a.BgSoundOff();
    EXPECT_FALSE(a.BGMusic->activeSelf());
    EXPECT_FALSE(record().playMusic) << "the saved flag is not touched";
    a.ToggleMusic();
    EXPECT_TRUE(a.BGMusic->activeSelf());
    EXPECT_TRUE(a.bgMusicOn);
    EXPECT_TRUE(record().playMusic);
    EXPECT_EQ(shown(a, true), mOn);
    // Playback is checked after a further frame, once the reactivated music object has had a
    // chance to run.
    frames(1);
    EXPECT_TRUE(musicPlaying(a));
}

// Each toggle must move the manager's flag, the record and the picture together. The coin pickup
// between the two toggles shows that the off state really silences effects.
TEST_F(Sounds, TogglingSoundTwiceRestoresTheFlagAndWritesNothing) {
    record().playSound = true;
    AudioManager& a = manager();
    frames(1);
    a.ToggleSound();
    EXPECT_FALSE(a.soundOn);
    EXPECT_FALSE(record().playSound);
    EXPECT_EQ(shown(a, false), off);
    a.CoinPickup({0, 0, 0});
    EXPECT_TRUE(sounds().empty());
    a.ToggleSound();
    EXPECT_TRUE(a.soundOn);
    EXPECT_TRUE(record().playSound);
    EXPECT_EQ(shown(a, false), on);
    EXPECT_FALSE(saveExists()) << "a level's toggles reach the file only with the next save";
}

TEST_F(Sounds, WithoutADataControllerStartStopsAfterRegistering) {
    // This clears the shared reference only; the fixture still holds the controller itself.
    DataController::instance.reset();
    AudioManager& a = manager(true);
    frames(1);
    EXPECT_EQ(AudioManager::instance.get(), &a);
    // The manager registers before it needs the controller, so it can be found although its sound
    // flag stays false and its effects stay silent.
    EXPECT_FALSE(a.soundOn);
    EXPECT_TRUE(a.BGMusic->activeSelf()) << "the music keeps the state the scene gave it";
    a.PlayerJump({0, 0, 0});
    EXPECT_TRUE(sounds().empty());
}

// The second manager starts while the first is registered and must not take its place.
TEST_F(Sounds, ALaterManagerRegistersOnlyOnceTheFirstIsGone) {
    AudioManager& first = manager();
    frames(1);
    auto& second = object("Audio2").addBehaviour<AudioManager>();
    frames(1);
    EXPECT_EQ(AudioManager::instance.get(), &first);
    e->destroy(first.object());
    frames(1);
    auto& third = object("Audio3").addBehaviour<AudioManager>();
    // The empty instance also shows that the second manager, which has already started, does not
    // step in when the first is destroyed.
    EXPECT_FALSE(AudioManager::instance) << "registers on start, not on creation";
    frames(1);
    EXPECT_EQ(AudioManager::instance.get(), &third);
    (void)second;
}

} // namespace
