#pragma once
// The play manager of a level: brings the equipped wizard in, holds the level run's copy of the
// progress record, keeps the HUD in step with it, runs the countdown, and handles hearts, death,
// pause, game over, completion and kill rewards.
#include <cstdint>
#include <memory>

#include "data/enemy_kinds.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

#include "data/game_data.hpp"
#include "data/reward_targets.hpp"

namespace engine {
class Engine;
}

namespace engine {
class Text;
class Image;
} // namespace engine

// The HUD widgets, set per level scene.
struct UI {
    engine::Ref<engine::Text> textCoinCount;
    engine::Ref<engine::Text> textScore;
    engine::Ref<engine::Text> textTimer;
    engine::Ref<engine::Text> textSpells;
    engine::Ref<engine::Image> heart1, heart2, heart3;
    engine::Sprite emptyHeart;
    engine::Sprite fullHeart;
    engine::ObjectRef pauseButton;
    engine::ObjectRef gameOverPanel;
    engine::ObjectRef levelCompleteMenu;
    engine::ObjectRef panelMobileUI;
    engine::ObjectRef panelPause;
    engine::ObjectRef ratePanelgame;

    static void reflect(engine::Reflect<UI>& r);
};

// The "play" section of the state dump: the play manager's copy, the countdown, the pause, the
// level-complete screen and the hero. Null when no level is running.
nlohmann::json playReport(const engine::Engine& engine);

class GamePlayManager : public engine::Behaviour, public LevelRewardTarget {
  public:
    enum class Item : std::int32_t { Coin = 0, Heart = 1, Enemy = 2 };

    static engine::Ref<GamePlayManager> instance;

    float restartDelay = 0;
    std::shared_ptr<GameData> data = std::make_shared<GameData>(); // the play manager's copy
    UI ui;
    int coinValue = 0;
    int heartValue = 0;
    int enemyCoinValue = 0;
    engine::ObjectRef ImageCoinAd;
    float maxTime = 0;
    bool timerOn = false;
    float timeLeft = 0;
    static bool isPaused;

    // Lifecycle.
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // Score, coins, spells and HUD.
    void RefreshUI() override;
    void UpdateScore(Item item);
    void UpdateCoinCount();
    void UpdateHearts();
    void SpellData();
    void CheckSpell();
    void OneMoreSpell();
    int GetScore();
    void CoinAdReward() override;
    GameData& rewardRecord() override;

    // Hearts, death, pause and game over.
    void NoDie();
    void PlayerDied(engine::ObjectRef player);
    void PlayerDiedAnimation(engine::ObjectRef player);
    void PlayedDied(engine::ObjectRef player);
    void PlayedDrowned(engine::ObjectRef player);
    void AddOneMoreLive();
    void AdsInterstitial();
    void AdsReward();
    void ShowPausePanel();
    void HidePausePanel();
    void SetNonPause();
    void MainMenu();

    // Completion and kill rewards.
    void LevelComplete();
    void SetStarsAwarded(int levelNumber, int numOfStars);
    void UnlockLevel(int levelNumber);
    void PlayerStompsEnemy(engine::ObjectRef enemy);
    // A spell killed an enemy of this kind: its burst and the spell hit at the enemy, the score,
    // the enemy gone, the kind's sound. The thirteen operations below are this for each kind.
    void KillEnemy(engine::ObjectRef enemy, const EnemyKind& kind);
    void BulletHitEnemyWolf(engine::ObjectRef enemy);
    void BulletHitEnemyScarab(engine::ObjectRef enemy);
    void BulletHitEnemyPorcupine(engine::ObjectRef enemy);
    void BulletHitEnemyFish(engine::ObjectRef enemy);
    void BulletHitEnemyGreenFish(engine::ObjectRef enemy);
    void BulletHitEnemyPinkFish(engine::ObjectRef enemy);
    void BulletHitEnemyDarkBeast(engine::ObjectRef enemy);
    void BulletHitEnemyPurpleScarab(engine::ObjectRef enemy);
    void BulletHitEnemyBlackBear(engine::ObjectRef enemy);
    void BulletHitEnemyCaveRat(engine::ObjectRef enemy);
    void BulletHitEnemyShardLizard(engine::ObjectRef enemy);
    void BulletHitEnemyCaveCaterpillar(engine::ObjectRef enemy);
    void BulletHitEnemyMeatBug(engine::ObjectRef enemy);

    // The hero this play manager brought into the level.
    engine::ObjectRef hero() const { return hero_; }
    // While the pause panel slides in and while paused, the hero takes no input.
    bool heroInputHeld() const { return isPaused || pauseRequested_; }
    // The level is complete, its game over has come or is on its way, or it restarts: no pause.
    bool runOver() const { return runOver_; }
    // The countdown ran out (the game-over panel says so).
    bool timeRanOut() const { return timeRanOut_; }
    // Why the run was lost, for the game-over and restart lines; None while it goes on.
    enum class Loss { None, Water, OutOfHearts, Fell, KnockedOut, TimeUp };
    Loss loss() const { return loss_; }
    // A heart was lost with hearts left (a pit, a knock-out): the level starts again.
    bool restarting() const { return restarting_; }
    // What this run took, for the level-complete breakdown (the copy's coins are the whole purse).
    int runCoins() const { return runCoins_; }
    int runEnemies() const { return runEnemies_; }
    // A heart-lost shake of the view (unless the player turned shakes off) and a shake of the
    // spell counter (a cast with no charges).
    void ShakeView();
    // A hit the player feels: a pad's rumble, a phone's buzz, when vibration is on.
    void FeelHit();
    void ShakeSpellCounter();

    static void reflect(engine::Reflect<GamePlayManager>& r);

    // Every save of the copy goes through here (see the .cpp for the drowning rule).
    void saveCopy();

  private:
    void HandleFirstBoot();
    void UpdateTimer();
    void CheckLives();
    void ReloadLivesQuick();
    void GameOver();
    void SetPause();
    void RestartLevel();
    void LevelCompletedRate();
    engine::Sequence PauseBeforeReload(engine::ObjectRef player);
    // The copy, or a missing-reference stop when the scene gave none.
    GameData& record() const;
    // From here on the level can't be paused; a pause on its way is called off.
    void endRun();
    // The first cause told stays the run's.
    void noteLoss(Loss loss) {
        if (loss_ == Loss::None) loss_ = loss;
    }
    void emptyHearts();
    engine::ObjectRef hero_;
    bool pauseRequested_ = false;
    bool runOver_ = false;
    bool timeRanOut_ = false;
    bool gameOverShown_ = false;
    bool knockedOut_ = false;
    bool restarting_ = false;
    Loss loss_ = Loss::None;
    int runCoins_ = 0;
    int runEnemies_ = 0;
};
