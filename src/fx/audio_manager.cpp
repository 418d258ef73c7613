#include "fx/audio_manager.hpp"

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
        .method("BgSoundOff", &AudioManager::BgSoundOff)
        .method("ToggleSound", &AudioManager::ToggleSound)
        .method("ToggleMusic", &AudioManager::ToggleMusic);
}

ENGINE_BEHAVIOUR(AudioManager);

void AudioManager::start() {
    if (!instance) instance = ref<AudioManager>();
    // The switches follow the save record once the data controller is in (next step).
}

void AudioManager::playAt(const std::string& clip, Vec3 pos) {
    if (!soundOn) return;
    (void)clip;
    (void)pos; // played through the audio layer once it is in
}

void AudioManager::PlayerJump(Vec3 p) { playAt(playerAudio.playerJump, p); }
void AudioManager::CoinPickup(Vec3 p) { playAt(playerAudio.coinPickup, p); }
void AudioManager::HeartColected(Vec3 p) { playAt(playerAudio.heartPickup, p); }
void AudioManager::FireSpells(Vec3 p) { playAt(playerAudio.fireSpells, p); }
void AudioManager::EnemyExplosion(Vec3 p) { playAt(playerAudio.enemyExplosion, p); }
void AudioManager::BreakablesCrates(Vec3 p) { playAt(playerAudio.breakCrates, p); }
void AudioManager::WaterSplash(Vec3 p) { playAt(playerAudio.waterSplash, p); }
void AudioManager::CollectSpells(Vec3 p) { playAt(playerAudio.collectSpells, p); }
void AudioManager::BookFound(Vec3 p) { playAt(playerAudio.bookFound, p); }
void AudioManager::EnemyHit(Vec3 p) { playAt(playerAudio.enemyHit, p); }
void AudioManager::PlayerDied(Vec3 p) { playAt(playerAudio.playerDied, p); }
void AudioManager::PlayerHurt(Vec3 p) { playAt(playerAudio.playerHurt, p); }
void AudioManager::LevelCleared(Vec3 p) { playAt(playerAudio.levelcleared, p); }

void AudioManager::BgSoundOff() { BGMusic->setActive(false); }
void AudioManager::ToggleSound() {}
void AudioManager::ToggleMusic() {}
