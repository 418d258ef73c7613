/*
 * Turns button clicks into fades on the shared SceneFader. Each load method builds one of the
 * fader's sequences and starts it there, so the call returns while the old scene is still up and
 * the load follows after the fade's first wait. The play button first works out its target from
 * the unlocked levels.
 */
#include "menus/scene_changer.hpp"

#include "data/data_controller.hpp"
#include "data/vocabulary.hpp"
#include "menus/scene_fader.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(SceneChanger);

void SceneChanger::reflect(engine::Reflect<SceneChanger>& r) {
    r.method("LoadScene", &SceneChanger::LoadScene)
        .method("LoadCurrentScene", &SceneChanger::LoadCurrentScene)
        .method("NextLevelButtonScene", &SceneChanger::NextLevelButtonScene)
        .method("LoadSceneee", &SceneChanger::LoadSceneee)
        .method("LoadScenePlayButton", &SceneChanger::LoadScenePlayButton);
}

void SceneChanger::start() {
    // Refreshed before the pointer is taken, so `data` is the record as it stands after the
    // reload.
    DataController::instance->RefreshData();
    data = DataController::instance->data;
}

void SceneChanger::LoadScene(std::string sceneName) {
    SceneFader& fader = *SceneFader::instance;
    fader.startSequence(fader.FadeIn(std::move(sceneName)));
    // The flag is static and outlives the scene; left set, it would carry the pause into the next
    // one.
    GamePlayManager::isPaused = false;
}

void SceneChanger::LoadCurrentScene() {
    SceneFader& fader = *SceneFader::instance;
    fader.startSequence(fader.FadeIna());
    GamePlayManager::isPaused = false;
}

void SceneChanger::NextLevelButtonScene(std::string sceneName) {
    SceneFader& fader = *SceneFader::instance;
    fader.startSequence(fader.FadeInnn(std::move(sceneName)));
    // FadeInnn waits a second before it loads, so this call is made while the current level is
    // still there.
    GamePlayManager::instance->AdsInterstitial();
    GamePlayManager::isPaused = false;
}

// The same one-second fade as NextLevelButtonScene, without the ad call.
void SceneChanger::LoadSceneee(std::string sceneName) {
    SceneFader& fader = *SceneFader::instance;
    fader.startSequence(fader.FadeInnn(std::move(sceneName)));
    GamePlayManager::isPaused = false;
}

// Searches from the last world down and stops at the first open gate. With entries 11 and 41
// unlocked, n = 5 matches 10 * 4 + 1 = 41 and gives Worlds[4], even if 21 and 31 are locked.
std::string SceneChanger::PlayButtonTarget() {
    const DataController& controller = *DataController::instance;
    // A gap in the gates does not stop the search: the largest open gate wins.
    for (int n = vocab::scenes::LevelCount; n >= 2; --n)
        if (controller.isUnlocked(10 * (n - 1) + 1)) return std::string(vocab::scenes::Worlds[n - 1]);
    // World 1 has no gate to test, so it is the answer when no later one is open.
    return std::string(vocab::scenes::Worlds[0]);
}

void SceneChanger::LoadScenePlayButton() {
    std::string target = PlayButtonTarget();
    SceneFader& fader = *SceneFader::instance;
    fader.startSequence(fader.FadeIn(std::move(target)));
}
