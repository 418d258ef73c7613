#include "play/game_play_manager.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "data/game_data.hpp"
#include "data/game_data_json.hpp"
#include "data/game_settings.hpp"
#include "data/vocabulary.hpp"
#include "data/wizard_array.hpp"
#include "fx/audio_manager.hpp"
#include "fx/sfx_controller.hpp"
#include "hero/heroes_controller.hpp"
#include "hero/safe_ground.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/rumble.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/shake.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "play/hud.hpp"
#include "play/level_complete_controller.hpp"
#include "world/camera_control.hpp"

engine::Ref<GamePlayManager> GamePlayManager::instance;
// Static, so it outlives the manager of one level: start() and RestartLevel() clear it, or a new
// level could begin paused.
bool GamePlayManager::isPaused = false;

namespace {

std::string number(int v) {
    return std::to_string(v);
}

engine::Vec3 positionOf(const engine::ObjectRef& o) {
    return o->transform().position();
}

} // namespace

// The strings are the keys scene data uses, so renaming one here means renaming it in the scenes
// too.
void UI::reflect(engine::Reflect<UI>& r) {
    r.field("textCoinCount", &UI::textCoinCount)
        .field("textScore", &UI::textScore)
        .field("textTimer", &UI::textTimer)
        .field("textSpells", &UI::textSpells)
        .field("heart1", &UI::heart1)
        .field("heart2", &UI::heart2)
        .field("heart3", &UI::heart3)
        .field("emptyHeart", &UI::emptyHeart)
        .field("fullHeart", &UI::fullHeart)
        .field("pauseButton", &UI::pauseButton)
        .field("gameOverPanel", &UI::gameOverPanel)
        .field("levelCompleteMenu", &UI::levelCompleteMenu)
        .field("panelMobileUI", &UI::panelMobileUI)
        .field("panelPause", &UI::panelPause)
        .field("ratePanelgame", &UI::ratePanelgame);
}

// The member starts out as a default record, so calls made before start() loads the real one work
// on defaults instead of throwing.
GameData& GamePlayManager::record() const {
    if (!data) throw engine::MissingReferenceError("the play manager has no record");
    return *data;
}

// Drowning leaves the copy at 0 hearts (the HUD and the game over follow from that), but a
// record is never written so: the next run starts with a full set, as after any last heart.
void GamePlayManager::saveCopy() {
    GameData& d = record();
    if (d.lives > 0) {
        DataController::instance->SaveData(d);
        return;
    }
    // Puts the real heart count back when the scope ends, even if SaveData throws. After drowning,
    // 0 is kept here, 3 is written, and the copy reads 0 again.
    struct Restore {
        GameData& d;
        int lives;
        ~Restore() { d.lives = lives; }
    } restore{d, d.lives};
    d.lives = 3;
    DataController::instance->SaveData(d);
}

// ---------------------------------------------------------------- lifecycle

void GamePlayManager::awake() {
    if (!instance) {
        instance = ref<GamePlayManager>();
        RewardTargets::level = instance;
    }
    // The lambda captures the engine and not this manager, so the report section doesn't hold a
    // pointer to a manager that may be gone.
    engine().addReportSection("play", [&eng = engine()]() -> nlohmann::json { return playReport(eng); });
    auto* roster = engine().findObjectOfType<WizardArray>();
    if (!roster) throw engine::MissingReferenceError("no wizard roster");
    // A damaged setting would leave the level without a hero: fall back to the first wizard.
    engine::SceneObject* prefab = roster->prefabAt(DataController::WIZARDINDEXCHECK());
    if (!prefab) prefab = roster->prefabAt(0);
    if (!prefab) throw engine::MissingReferenceError("no hero template");
    engine::SceneObject& hero = engine().instantiate(*prefab);
    hero_ = hero.ref();
}

void GamePlayManager::onEnable() {
    RefreshUI();
}

// Order matters: the record is loaded before anything reads it, and first-boot values are set
// before UpdateHearts() draws them. The scene's timerOn and timeLeft are overwritten here, so only
// maxTime decides the length of the countdown.
void GamePlayManager::start() {
    DataController::instance->RefreshData();
    data = DataController::instance->data;
    record().score = 0;
    RefreshUI();
    timerOn = true;
    isPaused = false;
    timeLeft = maxTime;
    HandleFirstBoot();
    UpdateHearts();
    // Both ads are requested at level start because loading takes time; GameOver() later asks for
    // the interstitial to be shown.
    AdsManager::instance->RequestInterstitial();
    AdsManager::instance->RequestRewardedAd();
}

void GamePlayManager::update() {
    // The app may be closed while in the background without ending the scene: what the level has
    // earned so far is saved as when it ends.
    if (engine().input().keyDown("Background")) saveCopy();
    // The assists: the game's speed (the countdown runs on game time, so it slows with it), the
    // countdown off, and the hero's memory of solid ground for falls that cost nothing.
    engine().setTimeScale(isPaused ? 0.0f : GameSettings::speed());
    if (timeLeft > 0 && timerOn && !GameSettings::on(setting::NoCountdown)) UpdateTimer();
    if (hero_ && GameSettings::on(setting::NoHeartLoss) && !hero_->getBehaviour<SafeGround>())
        hero_->addBehaviour<SafeGround>();
    SpellData();
}

// The time scale belongs to the engine, not the level: without the reset, leaving while paused
// would keep time stopped. The save picks up changes that were made only in memory, such as coins
// and spells gained.
void GamePlayManager::onDisable() {
    engine().setTimeScale(1.0f);
    saveCopy();
}

void GamePlayManager::onDestroy() { RewardTargets::leave(RewardTargets::level, this); }

// ---------------------------------------------------------------- score, coins, spells, HUD

void GamePlayManager::RefreshUI() {
    GameData& d = record();
    ui.textCoinCount->text = " x " + number(d.coinCount);
    ui.textScore->show("hud.score", {{"score", number(d.score)}});
    ui.textSpells->text = " x " + number(d.spells);
}

void GamePlayManager::UpdateScore(Item item) {
    int add = 0;
    switch (item) {
    case Item::Coin:
        add = coinValue;
        break;
    case Item::Heart:
        add = heartValue;
        break;
    case Item::Enemy:
        add = enemyCoinValue;
        ++runEnemies_;
        break;
    }
    record().score = saturatingAdd(record().score, add);
    ui.textScore->show("hud.scoreUpdated", {{"score", number(record().score)}});
}

void GamePlayManager::UpdateCoinCount() {
    ++runCoins_;
    record().coinCount = saturatingAdd(record().coinCount, 1);
    ui.textCoinCount->text = " x " + number(record().coinCount);
}

void GamePlayManager::UpdateHearts() {
    auto show = [this](bool a, bool b, bool c) {
        ui.heart1->sprite = a ? ui.fullHeart : ui.emptyHeart;
        ui.heart2->sprite = b ? ui.fullHeart : ui.emptyHeart;
        ui.heart3->sprite = c ? ui.fullHeart : ui.emptyHeart;
    };
    switch (record().lives) {
    case 3:
        show(true, true, true);
        break;
    case 2:
        show(true, true, false);
        break;
    case 1:
        show(true, false, false);
        break;
    // Other counts, 0 included, leave the images as they are; CheckLives() empties all three
    // itself when the last heart goes.
    default:
        break;
    }
}

// Called every frame by update(), so code that changes the spell count needn't touch the text.
void GamePlayManager::SpellData() {
    ui.textSpells->text = " x " + number(record().spells);
}

void GamePlayManager::CheckSpell() {
    GameData& d = record();
    d.spells = saturatingAdd(d.spells, -1);
    if (d.spells < 1) d.spells = 0;
    saveCopy();
}

void GamePlayManager::OneMoreSpell() {
    record().spells = saturatingAdd(record().spells, 1);
}

int GamePlayManager::GetScore() {
    return record().score;
}

GameData& GamePlayManager::rewardRecord() { return record(); }

void GamePlayManager::CoinAdReward() {
    engine::Vec3 at = hud::worldPosition(*ImageCoinAd);
    SFXController::instance->ShowCoinAdReward(at);
    AudioManager::instance->CoinPickup(at);
}

// Fills in the starting values once: clearing isFirstBoot makes later calls return at once. This
// changes only the copy, which reaches storage with the next saveCopy().
void GamePlayManager::HandleFirstBoot() {
    GameData& d = record();
    if (!d.isFirstBoot) return;
    d.lives = 3;
    d.coinCount = 0;
    d.spells = 5;
    d.loadCount = 1;
    d.RateNowNumber = 0;
    d.score = 0;
    d.vodromUnlocked = false;
    d.isFirstBoot = false;
}

void GamePlayManager::UpdateTimer() {
    timeLeft -= engine().deltaTime();
    ui.textTimer->text = number(static_cast<int>(timeLeft)) + " x";
    if (timeLeft > 0) return;
    ui.textTimer->text = " 0 x";
    timeRanOut_ = true;
    noteLoss(Loss::TimeUp);
    endRun();
    // A knocked-out hero is inactive and can't be found: the game over still comes. A hero still
    // standing leaves its death figure where it stood.
    if (engine::SceneObject* player = engine().findWithTag(vocab::tags::Player)) {
        if (auto* hero = player->getBehaviour<HeroesController>()) hero->ShowDeathFigure();
        PlayedDied(player->ref());
    }
    invoke("GameOver", 0.0f);
    record().score = 0;
}

// ---------------------------------------------------------------- hearts, death, pause, game over

void GamePlayManager::CheckLives() {
    GameData& d = record();
    d.lives = saturatingAdd(d.lives, -1);
    ShakeView();
    FeelHit();
    if (d.lives > 0) {
        UpdateHearts(); // the hero that redraws them every frame may be gone
        saveCopy();
        return;
    }
    noteLoss(Loss::OutOfHearts);
    endRun();
    emptyHearts();
    invoke("GameOver", restartDelay);
    ReloadLivesQuick();
}

void GamePlayManager::emptyHearts() {
    ui.heart1->sprite = ui.emptyHeart;
    ui.heart2->sprite = ui.emptyHeart;
    ui.heart3->sprite = ui.emptyHeart;
}

void GamePlayManager::ReloadLivesQuick() {
    record().lives = 3;
    ui.panelMobileUI->setActive(false);
}

void GamePlayManager::NoDie() {
    CheckLives();
    // CheckLives() doesn't save when the last heart goes, so this call writes the refilled count
    // in that case.
    saveCopy();
}

void GamePlayManager::PlayerDied(engine::ObjectRef player) {
    // The count is read as it stands now. After CheckLives() has taken the last heart it is 3
    // again, which is why 3 gets the death sound and silences the music, while 2 or 1 gets the
    // hurt sound.
    const int lives = record().lives;
    if (lives == 3) {
        AudioManager::instance->PlayerDied(positionOf(player));
        AudioManager::instance->BgSoundOff();
        ui.pauseButton->setActive(false);
    } else if (lives == 2 || lives == 1) {
        AudioManager::instance->PlayerHurt(positionOf(player));
    } else if (lives == 0) {
        AudioManager::instance->PlayerDied(positionOf(player));
    }
}

void GamePlayManager::PlayerDiedAnimation(engine::ObjectRef player) {
    knockedOut_ = true;
    ui.panelMobileUI->setActive(false);
    auto* rb = player->getBehaviour<engine::Rigidbody>();
    if (!rb) throw engine::MissingReferenceError("the player has no rigid body");
    rb->addForce({-150.0f, 400.0f});
    player->transform().setLocalRotation(player->transform().localRotation() + 45.0f);
    if (auto* hero = player->getBehaviour<HeroesController>()) hero->setEnabled(false);
    for (auto& b : player->behaviours())
        if (auto* c = dynamic_cast<engine::Collider*>(b.get())) c->setEnabled(false);
    for (auto& child : std::vector(player->children()))
        child->setActive(false);
    auto* follow = engine().findObjectOfType<CameraControl>();
    if (!follow) throw engine::MissingReferenceError("no camera follow");
    follow->setEnabled(false);
    rb->setVelocity({0.0f, 0.0f});
    startSequence(PauseBeforeReload(player));
}

// The reference is taken by value, so the coroutine keeps its own copy across the wait.
engine::Sequence GamePlayManager::PauseBeforeReload(engine::ObjectRef player) {
    co_await engine::wait(1.5f);
    PlayedDied(player);
}

// With hearts left the hero is gone for good (a pit, a knock-out): the level starts again
// through the fader, with the hearts the save now holds, instead of going on without a hero.
void GamePlayManager::PlayedDied(engine::ObjectRef player) {
    player->setActive(false);
    if (!knockedOut_) noteLoss(Loss::Fell); // the countdown has told its own cause first
    const bool wasOver = runOver_;
    CheckLives();
    if (wasOver || runOver_) return;
    noteLoss(Loss::KnockedOut);
    restarting_ = true;
    endRun();
    timerOn = false;
    ui.panelMobileUI->setActive(false);
    invoke("RestartLevel", restartDelay);
}

void GamePlayManager::PlayedDrowned(engine::ObjectRef) {
    noteLoss(Loss::Water);
    FeelHit();
    endRun();
    record().lives = 0;
    emptyHearts();
    invoke("GameOver", restartDelay);
    ui.panelMobileUI->setActive(false);
    AudioManager::instance->BgSoundOff();
    ui.pauseButton->setActive(false);
}

void GamePlayManager::GameOver() {
    if (timerOn) timerOn = false;
    endRun();
    // GameOver() can be queued twice, as when time runs out on the last heart: once by
    // CheckLives() and once by UpdateTimer(). The flag keeps the sound to the first call.
    if (!gameOverShown_) {
        gameOverShown_ = true;
        if (AudioManager::instance) AudioManager::instance->GameOverSound(hud::worldPosition(*ui.gameOverPanel));
    }
    hud::slideAnchoredY(*ui.gameOverPanel, 0.0f, 1.0f);
    record().score = 0;
    AdsInterstitial();
}

void GamePlayManager::AdsInterstitial() {
    AdsManager::instance->ShowInterstitial();
}

void GamePlayManager::AdsReward() {
    AdsManager::instance->ShowRewardedAd();
}

void GamePlayManager::AddOneMoreLive() {
    GameData& d = record();
    d.lives = saturatingAdd(d.lives, 1);
    if (d.lives >= 3) {
        d.lives = 3;
        return;
    }
    saveCopy();
}

void GamePlayManager::ShowPausePanel() {
    if (runOver_) return;
    // Holds the hero's input during the slide, before isPaused is set, and lets endRun() know
    // there is a panel to send back.
    pauseRequested_ = true;
    if (ui.panelMobileUI->activeSelf()) ui.panelMobileUI->setActive(false);
    ui.panelPause->setActive(true);
    hud::slideAnchoredY(*ui.panelPause, 0.0f, 0.5f);
    ui.pauseButton->setActive(false);
    // The delay of 0.55 outlasts the 0.5 slide, so the panel is in place before time stops.
    invoke("SetPause", 0.55f);
}

void GamePlayManager::SetPause() {
    pauseRequested_ = false;
    // The delayed call still arrives if the run ended during the slide, so the check is repeated
    // here.
    if (runOver_) return;
    isPaused = true;
}

void GamePlayManager::SetNonPause() {
    isPaused = false;
    pauseRequested_ = false;
}

void GamePlayManager::HidePausePanel() {
    isPaused = false;
    pauseRequested_ = false;
    // A result on screen keeps the controls away.
    if (!runOver_) {
        ui.pauseButton->setActive(true);
        if (!ui.panelMobileUI->activeSelf()) ui.panelMobileUI->setActive(true);
    }
    // 1200 is the panel's place out of view. It is beyond the default travel of 720 in DimBehind,
    // so a shade listing this panel fades out fully.
    hud::slideAnchoredY(*ui.panelPause, 1200.0f, 0.5f);
}

void GamePlayManager::endRun() {
    runOver_ = true;
    ui.pauseButton->setActive(false);
    // Only a panel still on its way in is sent back; with no pause requested there is nothing to
    // undo.
    if (!pauseRequested_) return;
    pauseRequested_ = false;
    hud::slideAnchoredY(*ui.panelPause, 1200.0f, 0.5f);
}

void GamePlayManager::ShakeView() {
    if (!GameSettings::on(setting::ScreenShake)) return;
    if (auto* camera = engine::Camera::mainOf(engine())) engine::Shake::on(camera->object()).start(0.12f, 0.3f);
}

void GamePlayManager::FeelHit() {
    if (GameSettings::on(setting::Vibration)) engine::rumble::buzz(0.6f, 250);
}

void GamePlayManager::ShakeSpellCounter() {
    engine::Shake::on(ui.textSpells->object()).start(10.0f, 0.35f);
}

void GamePlayManager::MainMenu() {
    engine().loadScene(std::string(vocab::scenes::Menu));
}

void GamePlayManager::RestartLevel() {
    // Reloads the scene that is active now, so the same call serves any level.
    SceneFader::instance->FadeInAn(engine().activeScene().buildIndex);
    isPaused = false;
}

// ---------------------------------------------------------------- completion and kill rewards

void GamePlayManager::LevelComplete() {
    if (timerOn) timerOn = false;
    endRun();
    ui.panelMobileUI->setActive(false);
    ui.levelCompleteMenu->setActive(true);
    GameData& d = record();
    d.RateNowNumber = saturatingAdd(d.RateNowNumber, 1);
    if (d.RateNowNumber == 12 || d.RateNowNumber == 31 || d.RateNowNumber == 101)
        invoke("LevelCompletedRate", 1.5f);
    saveCopy();
}

void GamePlayManager::LevelCompletedRate() {
    ui.ratePanelgame->setActive(true);
}

// Level numbers come from scene configuration: an entry outside the table changes nothing.
void GamePlayManager::SetStarsAwarded(int levelNumber, int numOfStars) {
    // Changes only the copy; like UnlockLevel(), it relies on a later saveCopy() to be stored.
    if (LevelData* level = record().level(levelNumber)) level->starsAwarded = numOfStars;
}

void GamePlayManager::UnlockLevel(int levelNumber) {
    if (LevelData* level = record().level(levelNumber)) level->isUnlocked = true;
}

void GamePlayManager::PlayerStompsEnemy(engine::ObjectRef enemy) {
    // Untagged before it is destroyed, so code that tells enemies by tag no longer takes it for
    // one, even if it lingers for a moment.
    enemy->tag = std::string(vocab::tags::Untagged);
    engine().destroy(*enemy);
    UpdateScore(Item::Enemy);
}

void GamePlayManager::KillEnemy(engine::ObjectRef enemy, const EnemyKind& kind) {
    engine::Vec3 p = enemy->transform().position();
    engine::Vec3 at{p.x, p.y, 20.0f};
    SFXController::instance->ShowEnemy(kind, at);
    SFXController::instance->SpellHit(at);
    if (kind.score) {
        record().score = saturatingAdd(record().score, *kind.score);
        ui.textScore->show("hud.scoreUpdated", {{"score", number(record().score)}});
    } else {
        UpdateScore(Item::Enemy);
    }
    engine().destroy(*enemy);
    AudioManager::instance->Play(kind.sound, at);
}

#define KILL_REWARD(Op, Tag)                                                                                 \
    void GamePlayManager::Op(engine::ObjectRef enemy) {                                                      \
        KillEnemy(enemy, EnemyKinds::at(engine(), vocab::tags::Tag));                                        \
    }

KILL_REWARD(BulletHitEnemyWolf, EnemyWolf)
KILL_REWARD(BulletHitEnemyScarab, EnemyScarab)
KILL_REWARD(BulletHitEnemyPorcupine, EnemyPorcupine)
KILL_REWARD(BulletHitEnemyFish, Fish)
KILL_REWARD(BulletHitEnemyGreenFish, GreenFish)
KILL_REWARD(BulletHitEnemyPinkFish, PinkFish)
KILL_REWARD(BulletHitEnemyDarkBeast, EnemyDarkBeast)
KILL_REWARD(BulletHitEnemyPurpleScarab, EnemyPurpleScarab)
KILL_REWARD(BulletHitEnemyBlackBear, EnemyBlackBear)
KILL_REWARD(BulletHitEnemyCaveRat, EnemyCaveRat)
KILL_REWARD(BulletHitEnemyShardLizard, EnemyShardLizard)
KILL_REWARD(BulletHitEnemyCaveCaterpillar, EnemyCaveCaterpillar)
KILL_REWARD(BulletHitEnemyMeatBug, EnemyMeatBug)
#undef KILL_REWARD

// ---------------------------------------------------------------- reflection

void GamePlayManager::reflect(engine::Reflect<GamePlayManager>& r) {
    r.field("restartDelay", &GamePlayManager::restartDelay)
        .field("ui", &GamePlayManager::ui)
        .field("coinValue", &GamePlayManager::coinValue)
        .field("heartValue", &GamePlayManager::heartValue)
        .field("enemyCoinValue", &GamePlayManager::enemyCoinValue)
        .field("ImageCoinAd", &GamePlayManager::ImageCoinAd)
        .field("maxTime", &GamePlayManager::maxTime)
        .field("timerOn", &GamePlayManager::timerOn)
        .field("timeLeft", &GamePlayManager::timeLeft)
        // Delayed calls and button handlers, by name.
        .method("GameOver", &GamePlayManager::GameOver)
        .method("SetPause", &GamePlayManager::SetPause)
        .method("LevelCompletedRate", &GamePlayManager::LevelCompletedRate)
        .method("RefreshUI", &GamePlayManager::RefreshUI)
        .method("SpellData", &GamePlayManager::SpellData)
        .method("OneMoreSpell", &GamePlayManager::OneMoreSpell)
        .method("CoinAdReward", &GamePlayManager::CoinAdReward)
        .method("AdsInterstitial", &GamePlayManager::AdsInterstitial)
        .method("AdsReward", &GamePlayManager::AdsReward)
        .method("ShowPausePanel", &GamePlayManager::ShowPausePanel)
        .method("HidePausePanel", &GamePlayManager::HidePausePanel)
        .method("SetNonPause", &GamePlayManager::SetNonPause)
        .method("MainMenu", &GamePlayManager::MainMenu)
        .method("RestartLevel", &GamePlayManager::RestartLevel)
        .method("ShakeView", &GamePlayManager::ShakeView)
        .method("FeelHit", &GamePlayManager::FeelHit)
        .method("ShakeSpellCounter", &GamePlayManager::ShakeSpellCounter)
        .method("LevelComplete", &GamePlayManager::LevelComplete);
}

ENGINE_BEHAVIOUR(GamePlayManager);
