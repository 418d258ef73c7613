/*
 * Turns the run's score into stars, has them recorded and saved, then plays them as a timed chain.
 * In start everything earned is settled before the first star moves, so the animation only
 * displays it. The chain runs from ShowGoldenStars through one sequence per star and ends in
 * CheckLevelStatus, which sets the next-level button. Meanwhile update holds the screen's buttons
 * back until the saves are on disk.
 */
#include "play/level_complete_controller.hpp"

#include <string>

#include "data/data_controller.hpp"
#include "data/game_data.hpp"
#include "data/secrets_record.hpp"
#include "fx/audio_manager.hpp"
#include "fx/sfx_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "play/game_play_manager.hpp"
#include "play/hud.hpp"
#include "world/secret_area.hpp"

void LevelCompleteController::start() {
    data = DataController::instance->data;
    score = GamePlayManager::instance->data->score;
    textScore->text = std::to_string(score);
    auto& gpm = GamePlayManager::instance;
    // The three tests exclude each other as long as the thresholds rise: with 100, 200 and 300, a
    // score of 250 gives two stars and exactly 300 gives three. A score below the first threshold
    // matches none, so no star is awarded and no animation is scheduled.
    if (score >= ScoreForThreeStars) {
        showThreeStars = true;
        gpm->SetStarsAwarded(levelNumber, 3);
        invoke("ShowGoldenStars", animStartDelay);
    }
    if (ScoreForTwoStars <= score && score < ScoreForThreeStars) {
        showTwoStars = true;
        gpm->SetStarsAwarded(levelNumber, 2);
        invoke("ShowGoldenStars", animStartDelay);
    }
    if (ScoreForOneStars <= score && score < ScoreForTwoStars) {
        gpm->SetStarsAwarded(levelNumber, 1);
        invoke("ShowGoldenStars", animStartDelay);
    }
    DataController::instance->SaveData(*data);
    // The stars, the next world open and the coins the screen shows go to disk now, not when
    // the level is left.
    if (score >= ScoreForNextLevel) gpm->UnlockLevel(levelToOpen());
    gpm->saveCopy();
    // Found secrets count only in a finished run, whatever its stars.
    SecretArea::Tally secrets = SecretArea::tally(engine());
    SecretsRecord::recordRun(levelNumber, secrets.total, secrets.foundBits);
}

void LevelCompleteController::update() {
    // UnlockLevel is asked for in start, on every frame here and again in CheckLevelStatus, so it
    // has to stay cheap and harmless to repeat.
    if (score >= ScoreForNextLevel) GamePlayManager::instance->UnlockLevel(levelToOpen());
    ShowButtonsOnceSaved();
}

void LevelCompleteController::ShowButtonsOnceSaved() {
    // Polls until the saves are done, then latches, so the buttons are switched on once and later
    // changes to them are left alone.
    if (buttonsShown_ || !DataController::instance->savesOnDisk()) return;
    buttonsShown_ = true;
    for (auto& b : buttons) b->setActive(true);
}

void LevelCompleteController::ShowGoldenStars() {
    startSequence(HandleFirstStarAnim(Star1));
}

// Each sequence lights its star, waits animDelay and either starts the next or schedules the final
// check. With animStartDelay 1 and animDelay 0.5, three stars light at about 1, 1.5 and 2 seconds
// and the check comes at about 3.
engine::Sequence LevelCompleteController::HandleFirstStarAnim(engine::Ref<engine::Image> starImg) {
    DoAnim(starImg);
    co_await engine::wait(animDelay);
    // Both flags are tested because a three-star run sets only showThreeStars, yet it still has to
    // pass through the second star.
    if (showTwoStars || showThreeStars)
        startSequence(HandleSecondStarAnim(Star2));
    else
        invoke("CheckLevelStatus", 0.5f);
}

engine::Sequence LevelCompleteController::HandleSecondStarAnim(engine::Ref<engine::Image> starImg) {
    DoAnim(starImg);
    co_await engine::wait(animDelay);
    showTwoStars = false;
    if (showThreeStars)
        startSequence(HandleThirdStarAnim(Star3));
    else
        invoke("CheckLevelStatus", 0.5f);
}

engine::Sequence LevelCompleteController::HandleThirdStarAnim(engine::Ref<engine::Image> starImg) {
    DoAnim(starImg);
    co_await engine::wait(animDelay);
    showThreeStars = false;
    invoke("CheckLevelStatus", 0.5f);
}

void LevelCompleteController::DoAnim(const engine::Ref<engine::Image>& starImg) {
    engine::SceneObject& star = starImg->object();
    auto* rect = star.getBehaviour<engine::RectTransform>();
    if (!rect) throw engine::MissingReferenceError("the star has no rectangle");
    // The size is set before the tween so that the star starts large and shrinks to 197 by 189
    // over half a second. The sprite swap here is also what starsShown counts.
    rect->setSize({250.0f, 250.0f});
    starImg->sprite = goldenStar;
    hud::resize(star, {197.0f, 189.0f}, 0.5f);
    engine::Vec3 at = hud::worldPosition(star);
    AudioManager::instance->CollectSpells(at);
    SFXController::instance->ShowBulletSparkle(at);
}

void LevelCompleteController::CheckLevelStatus() {
    // The button follows ScoreForNextLevel, not the stars, so a run can earn stars and still leave
    // it disabled.
    if (score < ScoreForNextLevel) {
        buttonNext->interactable = false;
        return;
    }
    buttonNext->interactable = true;
    engine::Vec3 at = hud::worldPosition(buttonNext->object());
    SFXController::instance->ShowBulletSparkle(at);
    AudioManager::instance->CollectSpells(at);
    GamePlayManager::instance->UnlockLevel(levelToOpen());
}

int LevelCompleteController::starsShown() const {
    int n = 0;
    // The count goes by the sprites on display, so it climbs as the animation runs. The valid test
    // keeps an unset golden sprite from matching star images that have no sprite either.
    for (auto* star : {Star1.get(), Star2.get(), Star3.get()})
        if (star && goldenStar.valid() && star->sprite == goldenStar) ++n;
    return n;
}

// The two methods at the end are the ones passed to invoke by name; a rename has to change the
// string there and here together.
void LevelCompleteController::reflect(engine::Reflect<LevelCompleteController>& r) {
    r.field("buttonNext", &LevelCompleteController::buttonNext)
        .field("goldenStar", &LevelCompleteController::goldenStar)
        .field("Star1", &LevelCompleteController::Star1)
        .field("Star2", &LevelCompleteController::Star2)
        .field("Star3", &LevelCompleteController::Star3)
        .field("textScore", &LevelCompleteController::textScore)
        .field("levelNumber", &LevelCompleteController::levelNumber)
        .field("score", &LevelCompleteController::score)
        .field("ScoreForThreeStars", &LevelCompleteController::ScoreForThreeStars)
        .field("ScoreForTwoStars", &LevelCompleteController::ScoreForTwoStars)
        .field("ScoreForOneStars", &LevelCompleteController::ScoreForOneStars)
        .field("ScoreForNextLevel", &LevelCompleteController::ScoreForNextLevel)
        .field("animStartDelay", &LevelCompleteController::animStartDelay)
        .field("animDelay", &LevelCompleteController::animDelay)
        .field("showTwoStars", &LevelCompleteController::showTwoStars)
        .field("showThreeStars", &LevelCompleteController::showThreeStars)
        .field("nextLevelNumber", &LevelCompleteController::nextLevelNumber)
        .field("buttons", &LevelCompleteController::buttons)
        .method("ShowGoldenStars", &LevelCompleteController::ShowGoldenStars)
        .method("CheckLevelStatus", &LevelCompleteController::CheckLevelStatus);
}

ENGINE_BEHAVIOUR(LevelCompleteController);
