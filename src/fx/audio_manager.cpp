/*
 * Plays the level's one-shot effects and drives the music object and the two switches from the
 * data controller's record. start copies the record's two flags into the scene; from then on each
 * effect method hands its clip to playAt, which lets it through only while soundOn is true. The
 * toggles change the scene and the record together, so a later start that reads the same record
 * shows the same state. Play reaches thirteen of the effects by name.
 */
#include "fx/audio_manager.hpp"

#include <functional>
#include <string>

#include "platform/core/errors.hpp"

#include "fx/switch_sprites.hpp"
#include "platform/audio/audio_system.hpp"
#include "play/game_play_manager.hpp"

using engine::Vec3;

void PlayerAudio::reflect(engine::Reflect<PlayerAudio>& r) {
    r.field("playerJump", &PlayerAudio::playerJump)
        .field("coinPickup", &PlayerAudio::coinPickup)
        .field("heartPickup", &PlayerAudio::heartPickup)
        .field("fireSpells", &PlayerAudio::fireSpells)
        .field("enemyExplosion", &PlayerAudio::enemyExplosion)
        .field("breakCrates", &PlayerAudio::breakCrates)
        .field("waterSplash", &PlayerAudio::waterSplash)
        .field("collectSpells", &PlayerAudio::collectSpells)
        .field("bookFound", &PlayerAudio::bookFound)
        .field("enemyHit", &PlayerAudio::enemyHit)
        .field("playerDied", &PlayerAudio::playerDied)
        .field("playerHurt", &PlayerAudio::playerHurt)
        .field("levelcleared", &PlayerAudio::levelcleared);
}

// Besides the fields, three methods are registered under their names, so renaming one here also
// changes the name it is found by.
void AudioManager::reflect(engine::Reflect<AudioManager>& r) {
    r.field("playerAudio", &AudioManager::playerAudio)
        .field("audioFX", &AudioManager::audioFX)
        .field("player", &AudioManager::player)
        .field("BGMusic", &AudioManager::BGMusic)
        .field("bgMusicOn", &AudioManager::bgMusicOn)
        .field("buttonSound", &AudioManager::buttonSound)
        .field("buttonMusic", &AudioManager::buttonMusic)
        .field("imageSoundOn", &AudioManager::imageSoundOn)
        .field("imageSoundOff", &AudioManager::imageSoundOff)
        .field("imageMusicOn", &AudioManager::imageMusicOn)
        .field("imageMusicOff", &AudioManager::imageMusicOff)
        .field("soundOn", &AudioManager::soundOn)
        .field("gameOver", &AudioManager::gameOver)
        .field("noSpell", &AudioManager::noSpell)
        .field("countdownTick", &AudioManager::countdownTick)
        .method("BgSoundOff", &AudioManager::BgSoundOff)
        .method("ToggleSound", &AudioManager::ToggleSound)
        .method("ToggleMusic", &AudioManager::ToggleMusic);
}

ENGINE_BEHAVIOUR(AudioManager);

// Registers on start (not on creation); the switches follow the data controller's current
// record, which is not reloaded here. Without a data controller it stops after registering.
void AudioManager::start() {
    // The first manager to start keeps the place while its reference holds; a later one does not
    // replace it. This comes before the record is fetched, so the effects can be reached even if
    // that fetch fails.
    if (!instance) instance = ref<AudioManager>();
    const GameData& d = fx::controllerRecord();
    if (d.playMusic) {
        BGMusic->setActive(true);
        fx::showSwitch(*buttonMusic, imageMusicOn);
    } else {
        BGMusic->setActive(false);
        fx::showSwitch(*buttonMusic, imageMusicOff);
    }
    // soundOn is a working copy of playSound, and playAt tests the copy. Code that changes the
    // record's flag elsewhere has to set soundOn too, or the effects go on following the old
    // value.
    if (d.playSound) {
        soundOn = true;
        fx::showSwitch(*buttonSound, imageSoundOn);
    } else {
        soundOn = false;
        fx::showSwitch(*buttonSound, imageSoundOff);
    }
}

// A temporary voice that ends with the clip; calls overlap, none queues or cuts another.
void AudioManager::playAt(const engine::AudioClip& clip, Vec3 pos) {
    // Tested once, when the effect is asked for: switching sound off silences later calls but does
    // not stop a clip already playing.
    if (!soundOn) return;
    engine().system<engine::AudioSystem>().playClipAtPoint(clip, pos, 1.0f);
}

void AudioManager::PlayerJump(Vec3 p) {
    playAt(playerAudio.playerJump, p);
}
void AudioManager::CoinPickup(Vec3 p) {
    playAt(playerAudio.coinPickup, p);
}
void AudioManager::HeartColected(Vec3 p) {
    playAt(playerAudio.heartPickup, p);
}
void AudioManager::FireSpells(Vec3 p) {
    playAt(playerAudio.fireSpells, p);
}
// Finds the operation by a linear scan with an exact, case-sensitive match and calls the paired
// method on this object. The name is looked up before soundOn is tested, so an unknown name throws
// even while sound is off.
void AudioManager::Play(std::string_view operation, Vec3 p) {
    using Sound = void (AudioManager::*)(Vec3);
    // The keys repeat the method names letter for letter, including "HeartColected".
    // GameOverSound, NoSpell and CountdownTick have no row, so asking for them by name throws. A
    // new effect needs a row here to be playable through Play.
    static const std::pair<std::string_view, Sound> kSounds[] = {
        {"PlayerJump", &AudioManager::PlayerJump},
        {"CoinPickup", &AudioManager::CoinPickup},
        {"HeartColected", &AudioManager::HeartColected},
        {"FireSpells", &AudioManager::FireSpells},
        {"EnemyExplosion", &AudioManager::EnemyExplosion},
        {"BreakablesCrates", &AudioManager::BreakablesCrates},
        {"WaterSplash", &AudioManager::WaterSplash},
        {"CollectSpells", &AudioManager::CollectSpells},
        {"BookFound", &AudioManager::BookFound},
        {"EnemyHit", &AudioManager::EnemyHit},
        {"PlayerDied", &AudioManager::PlayerDied},
        {"PlayerHurt", &AudioManager::PlayerHurt},
        {"LevelCleared", &AudioManager::LevelCleared},
    };
    for (auto& [name, sound] : kSounds)
        if (operation == name) return std::invoke(sound, this, p);
    throw engine::MissingReferenceError("no sound \"" + std::string(operation) + "\"");
}
void AudioManager::EnemyExplosion(Vec3 p) {
    playAt(playerAudio.enemyExplosion, p);
}
void AudioManager::BreakablesCrates(Vec3 p) {
    playAt(playerAudio.breakCrates, p);
}
void AudioManager::WaterSplash(Vec3 p) {
    playAt(playerAudio.waterSplash, p);
}
void AudioManager::CollectSpells(Vec3 p) {
    playAt(playerAudio.collectSpells, p);
}
void AudioManager::BookFound(Vec3 p) {
    playAt(playerAudio.bookFound, p);
}
void AudioManager::EnemyHit(Vec3 p) {
    playAt(playerAudio.enemyHit, p);
}
void AudioManager::PlayerDied(Vec3 p) {
    playAt(playerAudio.playerDied, p);
}
void AudioManager::PlayerHurt(Vec3 p) {
    playAt(playerAudio.playerHurt, p);
}
void AudioManager::LevelCleared(Vec3 p) {
    playAt(playerAudio.levelcleared, p);
}
void AudioManager::GameOverSound(Vec3 p) {
    // This clip and the next two are optional, so each is tested before it reaches playAt; the
    // thirteen in playerAudio are passed on untested.
    if (gameOver) playAt(gameOver, p);
}
void AudioManager::NoSpell(Vec3 p) {
    if (noSpell) playAt(noSpell, p);
}
void AudioManager::CountdownTick(Vec3 p) {
    if (countdownTick) playAt(countdownTick, p);
}

// playMusic stays as it was, so if it is true, the next start with that record turns the music on
// again.
void AudioManager::BgSoundOff() {
    BGMusic->setActive(false);
}

// The new state is the opposite of the record's flag, not of soundOn. With playSound true, `on` is
// false: effects stop, the switch shows imageSoundOff and the record gets false. `d` is a
// reference, so the last assignment changes the controller's record itself.
void AudioManager::ToggleSound() {
    GameData& d = fx::controllerRecord();
    bool on = !d.playSound;
    soundOn = on;
    fx::showSwitch(*buttonSound, on ? imageSoundOn : imageSoundOff);
    d.playSound = on;
}

// Works from playMusic, not from whether BGMusic is active. After BgSoundOff with the flag still
// true, the first call sets it to false and the music stays off; the second starts it.
void AudioManager::ToggleMusic() {
    GameData& d = fx::controllerRecord();
    bool on = !d.playMusic;
    BGMusic->setActive(on);
    bgMusicOn = on;
    fx::showSwitch(*buttonMusic, on ? imageMusicOn : imageMusicOff);
    d.playMusic = on;
}
