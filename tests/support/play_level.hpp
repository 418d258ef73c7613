#pragma once
// A small level for the play and hero tests: the level shell of tests/fixtures/play/level.json
// (data, roster, sound, effects, ads, camera, HUD, level-complete screen, play manager, a long
// flat ground) with per-test changes, written to a scratch folder and loaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/game_data.hpp"
#include "platform/core/engine.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

class GamePlayManager;
class HeroesController;
class LevelCompleteController;

namespace play_test {

// A record as a player's save would hold it: 3 hearts, some coins and charges, a level table of
// 101 entries with the first unlocked.
GameData savedRecord();

class Level {
  public:
    Level();
    ~Level();

    // Changes before load.
    nlohmann::json& scene() { return scene_; }
    nlohmann::json& object(const std::string& name); // a top-level object, or one under the HUD
    nlohmann::json& behaviour(const std::string& object, const std::string& type);
    void add(nlohmann::json object) { scene_["objects"].push_back(std::move(object)); }
    GameData save = savedRecord(); // the save file's content at load
    int wizard = 0;                // the equipped wizard index
    std::string fixtureAssets;     // an assets folder read before the game's (a test's own data)

    // Loads the scene and runs the first frame (creation, enable and start steps).
    void load();
    void frames(int n);
    void seconds(float s); // whole frames of 1/60 s

    engine::Engine& engine() { return *engine_; }
    GamePlayManager& gpm();
    HeroesController& hero();
    engine::SceneObject& heroObject();
    LevelCompleteController& screen();
    GameData& copy(); // the play manager's copy
    // The record in the save file now.
    GameData saved() const;
    std::string text(const std::string& object); // a Text's string
    int count(const std::string& name) const;    // live objects of that name
    engine::SceneObject* find(const std::string& name) const;
    nlohmann::json report() { return engine_->report(); }
    // The one-shot sounds played since the last call, by clip name ("playerHurt"), in order.
    std::vector<std::string> sounds();

  private:
    testing_support::SaveSandbox sandbox_;
    testing_support::Scratch scratch_;
    nlohmann::json scene_;
    std::unique_ptr<engine::Engine> engine_;
    std::size_t soundsSeen_ = 0;
};

// Object descriptions for tests.
nlohmann::json box(const std::string& name, const std::string& tag, int layer, float x, float y, float w,
                   float h, bool trigger, nlohmann::json extraBehaviours = nlohmann::json::array());

} // namespace play_test
