/*
 * Follows sound from loading a clip to playing it. Music players and one-shot effects hand their
 * requests to the audio system, whose silent backend records them, and the tests read volumes,
 * pans and voices from that record. The mixer backend is driven directly instead, on SDL's dummy
 * driver unless the environment names another, and those tests are skipped when no device opens. A
 * music voice counts as playing from the moment it is asked for, but as started only once its tune
 * is decoded and the device is open.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/mixer_audio.hpp"
#include "platform/audio/music_player.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "present_fixture.hpp"

using namespace engine;

namespace {

// A good clip is loaded first for its path and length. Then a file that isn't there and one that
// is no wave must each make the scene load throw, with different messages: "missing" for the
// first, "broken" for the second.
TEST(Audio, ClipsLoadWithTheirLengthAndFaultsNameTheAsset) {
    present_test::Assets assets;
    assets.wav("sounds/coin.wav", 0.5f);
    assets.write("sounds/noise.wav", "not a wave");
    assets.write("scenes/s.json", R"({"objects": [{"name": "BGMusic", "behaviours": [
        {"type": "MusicPlayer", "clip": "sounds/coin.wav", "volume": 0.5}]}]})");
    auto e = assets.engine();
    e->loadSceneFileNow("scenes/s.json");
    auto* m = e->find("BGMusic")->getBehaviour<MusicPlayer>();
    EXPECT_EQ(m->clip.path(), "sounds/coin.wav");
    EXPECT_NEAR(m->clip.length(), 0.5f, 1e-3);
    for (auto [clip, message] : {std::pair{"sounds/none.wav", "missing sound \"sounds/none.wav\""},
                                 std::pair{"sounds/noise.wav", "broken sound \"sounds/noise.wav\""}}) {
        assets.write("scenes/bad.json", std::string(R"({"objects": [{"name": "x", "behaviours": [{"type": "MusicPlayer", "clip": ")") +
                                            clip + "\"}]}]}");
        try {
            e->loadSceneFileNow("scenes/bad.json");
            // Reached only if the load didn't throw.
            ADD_FAILURE();
        } catch (const std::exception& ex) {
            EXPECT_NE(std::string(ex.what()).find(message), std::string::npos) << ex.what();
        }
    }
}

TEST(Audio, TheGamesMusicIsOggVorbisWithItsFormatAndLength) {
    // Paths built without folders look in the game's own assets, so this checks a tune that ships
    // with the game.
    AssetPaths game;
    AudioClip tune = AudioClip::load(game, "sounds/music/meadow.ogg");
    EXPECT_EQ(tune.source()->channels, 2);
    EXPECT_EQ(tune.source()->sampleRate, 44100);
    // The length is held to a range, so the tune can be edited without touching the test.
    EXPECT_GT(tune.length(), 5.0f);
    EXPECT_LT(tune.length(), 120.0f);

    present_test::Assets assets;
    assets.write("sounds/cut.ogg", "OggS\0\2");
    // An Ogg stream that names another codec, so the container alone isn't enough to be accepted.
    // The pieces with zero bytes are given explicit lengths, since a plain literal would end at
    // the first zero.
    assets.write("sounds/speex.ogg", std::string("OggS\0\2", 6) + std::string(20, '\0') + std::string(1, '\1') +
                                         std::string(1, '\x50') + "\x80Speex   " + std::string(80, '\0'));
    for (const char* clip : {"sounds/cut.ogg", "sounds/speex.ogg"}) {
        try {
            AudioClip::load(assets.engine()->assets(), clip);
            ADD_FAILURE() << clip;
        } catch (const std::exception& ex) {
            EXPECT_NE(std::string(ex.what()).find("broken sound \"" + std::string(clip) + "\""), std::string::npos)
                << ex.what();
        }
    }
}

TEST(Audio, MusicPlaysWhileItsObjectIsActive) {
    present_test::Assets assets;
    assets.wav("sounds/tune.wav", 1.0f);
    auto e = assets.engine();
    SceneObject& bg = e->createObject("BGMusic");
    auto& m = bg.addBehaviour<MusicPlayer>();
    EXPECT_FALSE(m.isPlaying()); // no clip yet
    m.clip = AudioClip::load(e->assets(), "sounds/tune.wav");
    // The clip came after the player was added, so the object is switched off and on to make the
    // music start with it.
    bg.setActive(false);
    EXPECT_FALSE(m.isPlaying());
    bg.setActive(true);
    EXPECT_TRUE(m.isPlaying());
    bg.setActive(false);
    bg.setActive(true);
    auto& audio = e->system<AudioSystem>();
    // One voice but two entries in the record: switching off ended the first voice, while the
    // silent backend's list keeps past requests as well.
    EXPECT_EQ(audio.musicVoices(), 1u);
    EXPECT_EQ(audio.silent().music.size(), 2u); // started again from the top
    e->destroy(bg);
    // The voice is checked a frame after the destroy call and has ended with its object.
    present_test::frames(*e, 1);
    EXPECT_EQ(audio.musicVoices(), 0u);
}

TEST(Audio, OneShotsOverlapAndPanGentlyAgainstTheCamera) {
    present_test::Assets assets;
    assets.wav("sounds/jump.wav", 0.2f);
    auto e = assets.engine();
    SceneObject& cam = e->createObject("Main Camera");
    cam.tag = "MainCamera";
    // The size is half the height, so the view is 10 units high and, at 16:9, about 8.89 units to
    // each side of the camera.
    cam.addBehaviour<Camera>().orthographicSize = 5; // 17.8 units wide
    cam.transform().setPosition({10, 0, -10});
    AudioClip jump = AudioClip::load(e->assets(), "sounds/jump.wav");
    // Two equal calls must give two effects, not one merged or restarted. They lie 3 units above
    // the camera's centre, which leaves the pan at 0.
    audio::playClipAtPoint(jump, {10, 3, 0});
    audio::playClipAtPoint(jump, {10, 3, 0});
    // Far outside the view the pan stops at its limit of 0.35. The next sound is 4.4444 units to
    // the left, half of the 8.89, and so gets half the limit: -0.175.
    audio::playClipAtPoint(jump, {10 + 100, 0, 0});
    audio::playClipAtPoint(jump, {10 - 4.4444f, 0, 0});
    auto& fx = e->system<AudioSystem>().silent().effects;
    ASSERT_EQ(fx.size(), 4u);
    EXPECT_EQ(fx[0].volume, 1.0f);
    EXPECT_EQ(fx[0].pan, 0.0f);
    EXPECT_EQ(fx[2].pan, 0.35f);
    EXPECT_NEAR(fx[3].pan, -0.175f, 1e-3);
    EXPECT_EQ(fx[2].volume, 1.0f); // no distance attenuation
}

} // namespace

namespace {

// The silent backend stands in for the mixer in windowed runs that can't open one: what it
// remembers for tests must not grow with every sound of a long session.
TEST(Audio, TheSilentBackendRemembersOnlyTheLatestRequests) {
    SilentAudio silent;
    AudioClip clip;
    for (int i = 0; i < 100'000; ++i) {
        // The volume serves as a serial number. The last one, 99,999, is small enough for a float
        // to hold exactly, so it can be compared for equality below.
        silent.playEffect(clip, static_cast<float>(i), 0);
        // Each voice is stopped as soon as it starts, so what could pile up is the record of
        // requests and not playing voices.
        silent.stopMusic(silent.startMusic(clip, 1, true));
    }
    EXPECT_LE(silent.effects.size(), SilentAudio::kRemembered);
    EXPECT_LE(silent.music.size(), SilentAudio::kRemembered);
    ASSERT_FALSE(silent.effects.empty());
    EXPECT_EQ(silent.effects.back().volume, 99'999.0f) << "the newest is kept";
}

} // namespace

TEST(Audio, TheMixerDecodesATuneBesideTheLoopAndStartsItWhenItIsReady) {
    // Set before the mixer starts, because SDL reads the driver when it opens audio. A driver
    // already named in the environment is kept.
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioClip tune = AudioClip::load(AssetPaths(), "sounds/music/meadow.ogg");
    MixerAudio mixer;
    if (!mixer.start()) GTEST_SKIP() << "no audio device";
    int dropped = mixer.startMusic(tune, 0.5f, true);
    ASSERT_GT(dropped, 0);
    EXPECT_TRUE(mixer.musicPlaying(dropped)) << "playing, as far as the game can tell, while it is decoded";
    // Stopped without waiting for the decoding, so the voice may end before it has made any sound.
    // The same tune must still start normally right after.
    mixer.stopMusic(dropped);
    EXPECT_FALSE(mixer.musicPlaying(dropped));
    int voice = mixer.startMusic(tune, 0.5f, true);
    // The volume may change while the tune is still being decoded; the voice must go on to start
    // all the same.
    mixer.setMusicVolume(voice, 0.25f);
    EXPECT_TRUE(mixer.musicPlaying(voice));
    while (!mixer.musicStarted(voice)) SDL_Delay(10);
    EXPECT_TRUE(mixer.musicPlaying(voice));
    // The first voice still holds the decoded tune, so this one shares it and needs no wait.
    int again = mixer.startMusic(tune, 0.5f, false);
    EXPECT_TRUE(mixer.musicStarted(again)) << "a decoded tune starts at once";
    // With both voices gone nothing holds the decoded tune any longer, which is why the next start
    // has to decode it again.
    mixer.stopMusic(voice);
    mixer.stopMusic(again);
    int last = mixer.startMusic(tune, 0.5f, true); // decoded again, and the mixer ends before it is done
    EXPECT_GT(last, 0);
}

// The first scene's music is asked for before the device opens (the scene loads while the sound
// library does): it waits and plays once the device is open; a voice stopped before never plays.
TEST(Audio, MusicAskedForBeforeTheDeviceOpensPlaysOnceItIsOpen) {
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioClip tune = AudioClip::load(AssetPaths(), "sounds/music/menu.ogg");
    AudioClip other = AudioClip::load(AssetPaths(), "sounds/music/cave.ogg");
    MixerAudio mixer;
    int voice = mixer.startMusic(tune, 0.5f, true);
    // Shares its tune with the voice above. Stopping this one must not take the tune from the one
    // that still waits.
    int stopped = mixer.startMusic(tune, 0.5f, true);
    int alone = mixer.startMusic(other, 0.5f, true); // its only voice stops before the device opens
    ASSERT_GT(voice, 0);
    ASSERT_GT(alone, 0);
    EXPECT_TRUE(mixer.musicPlaying(voice)) << "playing, as far as the game can tell, while it waits";
    // A waiting voice takes a new volume like a playing one.
    mixer.setMusicVolume(voice, 0.25f);
    mixer.stopMusic(stopped);
    mixer.stopMusic(alone);
    EXPECT_FALSE(mixer.musicPlaying(stopped));
    EXPECT_FALSE(mixer.musicPlaying(alone));
    if (!mixer.start()) GTEST_SKIP() << "no audio device";
    // A second start reports success without opening the device again, and the voices are still
    // there after it.
    EXPECT_TRUE(mixer.start()) << "opened once";
    EXPECT_TRUE(mixer.musicPlaying(voice));
    while (!mixer.musicStarted(voice)) SDL_Delay(10);
    EXPECT_TRUE(mixer.musicPlaying(voice));
    // By now the shared tune is decoded and its other voice has started, so this shows that the
    // stopped voice was not started along with it.
    EXPECT_FALSE(mixer.musicStarted(stopped));
    EXPECT_FALSE(mixer.musicPlaying(alone));
}
