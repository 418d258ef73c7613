#pragma once
// The level's sound: thirteen one-shot effects played at a world point, the background music
// switch and the pause screen's two sound switches. One per level scene, reached through
// `instance`.
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

// The thirteen clips, each an asset path of a sound (a WAV made at build time).
struct PlayerAudio {
    std::string playerJump;
    std::string coinPickup;
    std::string heartPickup;
    std::string fireSpells;
    std::string enemyExplosion;
    std::string breakCrates;
    std::string waterSplash;
    std::string collectSpells;
    std::string bookFound;
    std::string enemyHit;
    std::string playerDied;
    std::string playerHurt;
    std::string levelcleared;

    static void reflect(engine::Reflect<PlayerAudio>& r);
};

// Kept for the scenes that carry it; it has no fields and nothing reads it.
struct AudioFX {
    static void reflect(engine::Reflect<AudioFX>&) {}
};

class AudioManager : public engine::Behaviour {
public:
    static inline engine::Ref<AudioManager> instance;

    PlayerAudio playerAudio;
    AudioFX audioFX;
    engine::ObjectRef player; // not read
    engine::ObjectRef BGMusic;
    bool bgMusicOn = false; // written by ToggleMusic, not read
    engine::ObjectRef buttonSound;
    engine::ObjectRef buttonMusic;
    std::string imageSoundOn;
    std::string imageSoundOff;
    std::string imageMusicOn;
    std::string imageMusicOff;
    bool soundOn = false;

    void start() override;

    // One-shot effects at a world point; nothing plays while soundOn is false.
    void PlayerJump(engine::Vec3 playerPos);
    void CoinPickup(engine::Vec3 pos);
    void HeartColected(engine::Vec3 pos);
    void FireSpells(engine::Vec3 pos);
    void EnemyExplosion(engine::Vec3 pos);
    void BreakablesCrates(engine::Vec3 pos);
    void WaterSplash(engine::Vec3 pos);
    void CollectSpells(engine::Vec3 pos);
    void BookFound(engine::Vec3 pos);
    void EnemyHit(engine::Vec3 pos);
    void PlayerDied(engine::Vec3 pos);
    void PlayerHurt(engine::Vec3 pos);
    void LevelCleared(engine::Vec3 pos);

    void BgSoundOff();
    void ToggleSound();
    void ToggleMusic();

    static void reflect(engine::Reflect<AudioManager>& r);

private:
    void playAt(const std::string& clip, engine::Vec3 pos);
};
