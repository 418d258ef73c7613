#pragma once
// Small scenes for the menu behaviours: a first scene with the data controller and the fader, a
// level map, and ten one-object level scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data_controller.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace menus_test {

// The persistent fader with its overlay and the two animator states.
inline std::string faderObject(const std::string& name = "SceneFader") {
    return R"({"name": ")" + name + R"(", "behaviours": [{"type": "SceneFader", "fadeCanvas": "#)" + name +
           R"(_fade", "anim": "#)" + name + R"(_fade"}],
      "children": [{"name": "FadeCanvas", "id": ")" + name + R"(_fade", "active": false, "behaviours": [
        {"type": "Canvas", "sortingOrder": 100},
        {"type": "Image", "color": "#000000"},
        {"type": "Animator", "controller": {"defaultState": "Clear", "states": [
          {"name": "Clear", "clip": {"loop": false, "alpha": [[0, 0]]}},
          {"name": "FadeOut", "clip": {"loop": false, "alpha": [[0, 0], [0.5, 1]]}},
          {"name": "FadeIn", "clip": {"loop": false, "alpha": [[0, 1], [0.4, 0]]}}]}}]}]})";
}

inline std::string dataControllerObject() {
    return R"({"name": "UpdatePanel", "id": "panel", "active": false},
      {"name": "DataController", "behaviours": [
        {"type": "DataController", "uipanel": {"UpdatePanel": "#panel"}}, {"type": "WizardArray"}]})";
}

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataController::instance.reset();
        SceneFader::instance.reset();
        std::vector<std::string> scenes = {"Menu", "Game"};
        for (int n = 1; n <= 10; ++n) scenes.push_back("World_" + std::to_string(n));
        scratch.project(scenes);
        for (int n = 1; n <= 10; ++n)
            scratch.write("scenes/World_" + std::to_string(n) + ".json",
                          R"({"objects": [{"name": "level )" + std::to_string(n) + R"("}]})");
        for (const char* sprite : {"sprites/locked.svg", "sprites/open.svg"})
            scratch.write(sprite, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                                  R"(<rect width="100%" height="100%" fill="#ff0000"/></svg>)");
        menu("");
        scratch.write("scenes/Game.json", R"({"objects": []})");
    }
    void TearDown() override {
        e.reset();
        DataController::instance.reset();
        SceneFader::instance.reset();
    }

    // The first scene: data controller, fader and whatever the test adds.
    void menu(const std::string& extraObjects) {
        scratch.write("scenes/Menu.json", R"({"objects": [)" + dataControllerObject() + "," + faderObject() +
                                              (extraObjects.empty() ? "" : "," + extraObjects) + "]}");
    }
    void scene(const std::string& name, const std::string& objects) {
        scratch.write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
    }

    // Boots the first scene and runs its first frame (the starts).
    void boot() {
        e = scratch.engine();
        e->loadSceneNow("Menu");
        testing_support::runFrames(*e, 1);
    }
    // Runs frames until `seconds` of game time have passed since the call.
    void runFor(double seconds) {
        double until = e->time() + seconds - 1e-6;
        while (e->time() < until) e->runFrame(testing_support::kFrame);
    }
    // Writes progress into the save file, as a finished level would.
    void progress(std::initializer_list<std::pair<int, int>> unlockedWithStars) {
        GameData& d = *DataController::instance->data;
        for (auto [level, stars] : unlockedWithStars) {
            d.level(level)->isUnlocked = true;
            d.level(level)->starsAwarded = stars;
        }
        DataController::instance->SaveData();
    }
    engine::SceneObject& overlay() const { return *SceneFader::instance->fadeCanvas; }
    const std::string& sceneName() const { return e->activeScene().name; }

    testing_support::SaveSandbox sandbox; // a fresh save and stored settings for each test
    testing_support::Scratch scratch;
    std::unique_ptr<engine::Engine> e;
};

} // namespace menus_test
