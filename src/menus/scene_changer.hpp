#pragma once
// Scene buttons of the menus and levels: load a named scene, reload the current one, go on to the
// next level, or play the furthest open world. Every fade runs on the persistent fader, so it
// outlives the scene this button belongs to.
#include <memory>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

struct GameData;

class SceneChanger : public engine::Behaviour {
public:
    std::shared_ptr<GameData> data; // the data controller's record, taken on start

    void start() override;

    void LoadScene(std::string sceneName);
    void LoadCurrentScene();
    void NextLevelButtonScene(std::string sceneName);
    void LoadSceneee(std::string sceneName);
    void LoadScenePlayButton();

    // The level scene the play button opens: World_N for the largest N (2..10) whose gate entry
    // 10(N-1)+1 is unlocked, else World_1.
    static std::string PlayButtonTarget();

    static void reflect(engine::Reflect<SceneChanger>& r);
};
