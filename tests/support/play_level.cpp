/*
 * Builds a level from a JSON fixture that a test may edit, runs it in an engine of its own and
 * reads the results back from live objects and the save file. The constructor parses the scene;
 * load writes it to the scratch folder, prepares the stored keys and the save, and starts the
 * engine. Edits to the scene, the record or the wizard index therefore count only before load,
 * while frames and the lookups of live objects need load to have run.
 */
#include "support/play_level.hpp"

#include "support/recording_ad_network.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/data_controller.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "data/save_serializer.hpp"
#include "hero/heroes_controller.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/os/files.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/ui/text.hpp"
#include "play/game_play_manager.hpp"
#include "play/level_complete_controller.hpp"
#include "support/save_sandbox.hpp"

namespace play_test {

using nlohmann::json;

GameData savedRecord() {
    GameData d;
    d.coinCount = 40;
    d.lives = 3;
    d.spells = 3;
    d.playSound = true;
    d.playMusic = true;
    std::vector<std::optional<LevelData>> table;
    // Indexes 0 to 100 give the 101 entries; the flag is true for index 1 alone, so entry 0 stays
    // locked.
    for (int i = 0; i <= 100; ++i)
        table.push_back(LevelData{i, i == 1, 0});
    d.levelData = std::move(table);
    return d;
}

namespace {
json readFixture() {
    std::ifstream in(std::string(BRINDLECOVE_TEST_FIXTURES) + "/play/level.json");
    if (!in) throw std::runtime_error("missing tests/fixtures/play/level.json");
    return json::parse(in);
}

// Depth first: an object is tested before its children and they before its next sibling, so the
// first match in that order wins.
json* findIn(json& list, const std::string& name) {
    for (auto& o : list) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (json* f = findIn(o["children"], name)) return f;
    }
    return nullptr;
}
} // namespace

// The templates take their paths from the unedited fixture, so an effect path that a test changes
// afterwards gets no file here.
Level::Level() : scene_(readFixture()) {
    // One effect template per effect field, named after it.
    for (auto& [field, path] : object("Effects")["behaviours"][0]["sfx"].items())
        scratch_.write(path.get<std::string>(), json{{"name", field}}.dump());
}

Level::~Level() {
    engine_.reset(); // objects first, while the scratch files are still there
}

// The reference points into the scene's JSON array, so a later add can move the elements and leave
// it dangling.
json& Level::object(const std::string& name) {
    json* o = findIn(scene_["objects"], name);
    if (!o) throw std::runtime_error("no object \"" + name + "\" in the test level");
    return *o;
}

json& Level::behaviour(const std::string& name, const std::string& type) {
    for (auto& b : object(name)["behaviours"])
        if (b["type"] == type) return b;
    throw std::runtime_error("no " + type + " on \"" + name + "\"");
}

void Level::load() {
    scratch_.write("scenes/Level.json", scene_.dump());
    engine::AssetPaths assets({scratch_.root(), BRINDLECOVE_BUILD_ASSETS, BRINDLECOVE_SOURCE_ASSETS});
    if (!fixtureAssets.empty()) assets.addRoot(fixtureAssets, true);
    engine_ = std::make_unique<engine::Engine>(assets);
    engine_->loadProject();
    // A player who has started the game before: no first-run or update steps.
    for (const char* key : {"UPDATE", "UPDATECOINS", "HASPLAYGAMEBEFORE", "RATEAGAINNNIIIVVXXAAF"})
        engine::KeyValueStore::shared().setInt(key, 0);
    DataController::WIZARDINDEXCHECK(wizard);
    // The instance is static and outlives a Level, so one left by an earlier test is dropped
    // before this save is written.
    DataController::instance.reset();
    // writeFile flushes queued writes first, so one from an earlier level can't land on top of
    // this save.
    if (!testing_support::writeFile(sandbox_.savePath(), SaveSerializer().Serialize(save)))
        throw std::runtime_error("can't write the test save");
    // Installed before the scene loads, so that ad calls made while its objects start are recorded
    // too.
    testing_support::recordAds(*engine_).autoLoad = true;
    engine_->loadSceneFileNow("scenes/Level.json");
    frames(1);
}

void Level::frames(int n) {
    testing_support::runFrames(*engine_, n);
}
void Level::seconds(float s) {
    // Rounds to the nearest frame: 0.33 s is 19.8 frames, plus 0.5 makes 20.3, cut to 20; plain
    // truncation would give 19.
    frames(static_cast<int>(s * 60.0f + 0.5f));
}

GamePlayManager& Level::gpm() {
    return *GamePlayManager::instance;
}
engine::SceneObject& Level::heroObject() {
    return *gpm().hero();
}
HeroesController& Level::hero() {
    auto* h = heroObject().getBehaviour<HeroesController>();
    if (!h) throw std::runtime_error("the hero has no HeroesController");
    return *h;
}
LevelCompleteController& Level::screen() {
    auto* s = gpm().ui.levelCompleteMenu->getBehaviour<LevelCompleteController>();
    if (!s) throw std::runtime_error("no level-complete screen");
    return *s;
}
GameData& Level::copy() {
    return *gpm().data;
}

// Reads the file, not the play manager's copy; readFile waits for queued writes, so a save just
// issued is included.
GameData Level::saved() const {
    auto bytes = testing_support::readFile(sandbox_.savePath());
    if (!bytes) throw std::runtime_error("no save file");
    return nrbf::readGameData(*bytes);
}

// A missing object or Text throws, so an empty result means that the Text itself is empty.
std::string Level::text(const std::string& name) {
    engine::SceneObject* o = find(name);
    if (!o) throw std::runtime_error("no object \"" + name + "\"");
    auto* t = o->getBehaviour<engine::Text>();
    if (!t) throw std::runtime_error("\"" + name + "\" has no Text");
    return t->text;
}

engine::SceneObject* Level::find(const std::string& name) const {
    for (engine::SceneObject* o : engine_->allObjects())
        if (o->name == name) return o;
    return nullptr;
}

// soundsSeen_ marks how far the effects list has been read: with 5 played and 3 seen, entries 3
// and 4 are returned and the mark moves to 5.
std::vector<std::string> Level::sounds() {
    auto& played = engine_->system<engine::AudioSystem>().silent().effects;
    std::vector<std::string> names;
    for (std::size_t i = soundsSeen_; i < played.size(); ++i)
        names.push_back(std::filesystem::path(played[i].clip).stem().string());
    soundsSeen_ = played.size();
    return names;
}

int Level::count(const std::string& name) const {
    int n = 0;
    for (engine::SceneObject* o : engine_->allObjects())
        if (o->name == name) ++n;
    return n;
}

json box(const std::string& name, const std::string& tag, int layer, float x, float y, float w, float h,
         bool trigger, json extraBehaviours) {
    // The collider is always behaviour 0 and the extra ones follow from 1, in the order given.
    json behaviours = json::array({{{"type", "BoxCollider"}, {"size", {w, h}}, {"isTrigger", trigger}}});
    for (auto& b : extraBehaviours)
        behaviours.push_back(b);
    return {{"name", name}, {"tag", tag}, {"layer", layer}, {"position", {x, y}}, {"behaviours", behaviours}};
}

} // namespace play_test
