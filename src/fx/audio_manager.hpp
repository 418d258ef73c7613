#pragma once
#include <string_view>
// The level's sound: thirteen one-shot effects played at a world point, the background music
// switch and the pause screen's two sound switches. One per level scene, reached through
// `instance`.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

// The thirteen clips.
struct PlayerAudio {
    engine::AudioClip playerJump;
    engine::AudioClip coinPickup;
    engine::AudioClip heartPickup;
    engine::AudioClip fireSpells;
    engine::AudioClip enemyExplosion;
    engine::AudioClip breakCrates;
    engine::AudioClip waterSplash;
    engine::AudioClip collectSpells;
    engine::AudioClip bookFound;
    engine::AudioClip enemyHit;
    engine::AudioClip playerDied;
    engine::AudioClip playerHurt;
    engine::AudioClip levelcleared;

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
    engine::ObjectRef player;  // not read
    engine::ObjectRef BGMusic; // the music plays while this object is active
    bool bgMusicOn = false;    // written by ToggleMusic, not read
    engine::ObjectRef buttonSound;
    engine::ObjectRef buttonMusic;
    engine::Sprite imageSoundOn;
    engine::Sprite imageSoundOff;
    engine::Sprite imageMusicOn;
    engine::Sprite imageMusicOff;
    bool soundOn = false;
    // Beyond the thirteen: the game-over jingle, the dull click of a cast with no charges and
    // the tick of the countdown's last seconds. A scene that sets none stays silent there.
    engine::AudioClip gameOver;
    engine::AudioClip noSpell;
    engine::AudioClip countdownTick;

    void start() override;

    // One-shot effects at a world point, at full volume; nothing plays while soundOn is false.
    void PlayerJump(engine::Vec3 playerPos);
    void CoinPickup(engine::Vec3 pos);
    void HeartColected(engine::Vec3 pos);
    void FireSpells(engine::Vec3 pos);
    void EnemyExplosion(engine::Vec3 pos);
    // One of the sounds above by its operation's name (the enemy kinds' table names them).
    void Play(std::string_view operation, engine::Vec3 pos);
    void BreakablesCrates(engine::Vec3 pos);
    void WaterSplash(engine::Vec3 pos);
    void CollectSpells(engine::Vec3 pos);
    void BookFound(engine::Vec3 pos);
    void EnemyHit(engine::Vec3 pos);
    void PlayerDied(engine::Vec3 pos);
    void PlayerHurt(engine::Vec3 pos);
    void LevelCleared(engine::Vec3 pos);
    void GameOverSound(engine::Vec3 pos);
    void NoSpell(engine::Vec3 pos);
    void CountdownTick(engine::Vec3 pos);

    // Stops the music without touching the saved flag or the switch.
    void BgSoundOff();
    // Flip the saved flag in the data controller's and the play manager's records; no save here.
    void ToggleSound();
    void ToggleMusic();

    static void reflect(engine::Reflect<AudioManager>& r);

  private:
    void playAt(const engine::AudioClip& clip, engine::Vec3 pos);
};
