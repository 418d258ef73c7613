// The level world's templates, as the levels will use them.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "data/vocabulary.hpp"
#include "fx/audio_manager.hpp"
#include "fx/sfx_controller.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "world/death_wolf.hpp"
#include "world/enemy_head_controller.hpp"
#include "world/fish_spawner.hpp"
#include "world/simple_movement.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;
namespace fs = std::filesystem;

namespace {

// The tests load the real asset templates into the engine that WorldTest builds, and check either
// their structure as loaded or their behaviour after some simulated time. Structure tests read
// tags, layers, children and component references without running a frame; behaviour tests step
// the engine and then look at positions, object counts and the fault count. The engine belongs to
// the fixture and is rebuilt for each test, so objects do not carry over, but the audio manager's
// instance is static and is reset by the test that brings it up.
class Templates : public WorldTest {
  protected:
    // Returns paths relative to the asset root with forward slashes, the form loadTemplate is
    // given elsewhere here. Directory iteration has no defined order, so the result is sorted to
    // keep failures in the same order on each run. A missing folder makes the iterator throw,
    // which fails the calling test.
    static std::vector<std::string> under(const std::string& folder) {
        std::vector<std::string> out;
        fs::path root = fs::path(BRINDLECOVE_SOURCE_ASSETS);
        for (auto& f : fs::recursive_directory_iterator(root / folder))
            if (f.path().extension() == ".json") out.push_back(fs::relative(f.path(), root).generic_string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Objects of the scene other than the ones the test made first.
    std::size_t live() const { return e->objectCount(); }
};

TEST_F(Templates, EveryWorldTemplateLoads) {
    std::size_t n = 0;
    for (const char* folder :
         {"templates/fx", "templates/enemies", "templates/platforms", "templates/hazards", "templates/crates",
          "templates/level", "templates/backgrounds", "templates/ui"})
        for (auto& path : under(folder)) {
            // A template that throws is reported with its path and the loop goes on, so one run
            // lists every broken file.
            EXPECT_NO_THROW(e->loadTemplate(path)) << path;
            ++n;
        }
    // Without this floor the test would pass on folders that hold no JSON files.
    EXPECT_GT(n, 100u);
}

TEST_F(Templates, EveryEffectOfTheRecordRemovesItselfAndTheRewardsToo) {
    SceneObject& fxObject = e->instantiate(e->loadTemplate("templates/level/effects.json"), {0, 0, 0});
    e->instantiate(e->loadTemplate("templates/level/audio_meadow.json"), {0, 0, 0}); // the crates' sound
    auto* fx = fxObject.getBehaviour<SFXController>();
    ASSERT_NE(fx, nullptr);
    engine::Reflect<SFX> r;
    SFX::reflect(r);
    ASSERT_EQ(r.fields.size(), 36u);
    frames(1); // the audio manager stops in its start without a data controller: silent
    // The baseline is taken after the first frame, so faults raised while the objects start are
    // not blamed on the effects; the later check compares with this number, not with zero.
    const int faults = e->faultCount();
    std::size_t before = live();
    // Walks the reflected fields and writes each one out as JSON: a set field comes out as a
    // string, so an effect left out of the template is named here before anything is shown.
    for (auto& f : r.fields) {
        nlohmann::json name;
        f.write(fx->sfx, name);
        ASSERT_TRUE(name.is_string()) << f.name << " is not set";
    }
    // All 36 at once, through the controller's own operations where one shows a field alone.
    fx->HandleBoxBreaking({0, 0, 0});
    fx->HandleRewardBreaking({1, 0, 0});
    fx->BlackHandleBoxBreaking({2, 0, 0});
    fx->BlackHandleRewardBreaking({3, 0, 0});
    fx->WinterBlackHandleBoxBreaking({4, 0, 0});
    fx->WinterBlackHandleRewardBreaking({5, 0, 0});
    // Pointers to members let one loop call the 24 operations that share a signature taking just a
    // position.
    for (auto show : {&SFXController::ShowCoinsSparkle,
                      &SFXController::ShowBulletSparkle,
                      &SFXController::ShowLandsPlayer,
                      &SFXController::ShowSplash,
                      &SFXController::EnemyExplosion,
                      &SFXController::ShowEnemyWolf,
                      &SFXController::ShowEnemyScarab,
                      &SFXController::ShowEnemyPorcupine,
                      &SFXController::ShowEnemyFish,
                      &SFXController::ShowEnemyGreenFish,
                      &SFXController::ShowEnemyPinkFish,
                      &SFXController::ShowEnemyDarkBeast,
                      &SFXController::ShowEnemyPurpleScarab,
                      &SFXController::ShowEnemyBlackBear,
                      &SFXController::ShowEnemyCaveRat,
                      &SFXController::ShowEnemyShardLizard,
                      &SFXController::ShowEnemyCaveCaterpillar,
                      &SFXController::ShowEnemyMeatBug,
                      &SFXController::ShowHeartSparkle,
                      &SFXController::ShowSpellsSparkle,
                      &SFXController::ShowCoinReward,
                      &SFXController::ShowHeartReward,
                      &SFXController::SpellHit,
                      &SFXController::ShowCoinAdReward})
        (fx->*show)({0, 2, 20});
    // Counted before any frame runs, while nothing has had time to remove itself. The loop
    // accounts for 24 objects at one per call, and the six breaking calls must add at least 24
    // more, four each on average.
    EXPECT_GE(live(), before + 24 + 24);
    frames(1);
    EXPECT_EQ(e->faultCount(), faults) << e->lastFault();
    // Three seconds are 180 frames. The count must return exactly to the earlier one, so a single
    // effect that stays behind fails the test.
    seconds(3);
    EXPECT_EQ(live(), before) << "everything shown has gone by its own components";
    // The instance is static and would outlast this test's engine, so it is cleared before the
    // next test builds its own.
    AudioManager::instance.reset();
}

TEST_F(Templates, EveryEnemyKindHasItsTagAWalkerOrAFishAndAHeadWithItsDeathFigure) {
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"wolf", "EnemyWolf"},
        {"scarab", "EnemyScarab"},
        {"porcupine", "EnemyPorcupine"},
        {"fish", "Fish"},
        {"greenfish", "GreenFish"},
        {"pinkfish", "PinkFish"},
        {"darkbeast", "EnemyDarkBeast"},
        {"purplescarab", "EnemyPurpleScarab"},
        {"blackbear", "EnemyBlackBear"},
        {"caverat", "EnemyCaveRat"},
        {"shardlizard", "EnemyShardLizard"},
        {"cavecaterpillar", "EnemyCaveCaterpillar"},
        {"meatbug", "EnemyMeatBug"}};
    // Ties the table to the vocabulary: adding an enemy tag there fails this test until its
    // template is listed here.
    ASSERT_EQ(kinds.size(), vocab::tags::Enemies.size());
    float x = 0;
    for (auto& [file, tag] : kinds) {
        // The bodies stand 10 apart, the first at x = 10 and the thirteenth at x = 130.
        SceneObject& body =
            e->instantiate(e->loadTemplate("templates/enemies/" + file + ".json"), {x += 10, 0, 0});
        EXPECT_EQ(body.tag, tag);
        EXPECT_EQ(body.layer(), vocab::layers::Enemy);
        // The search is case-sensitive and matches Fish, GreenFish and PinkFish. Those three must
        // have no SimpleMovement, and the other ten must have one.
        bool fish = tag.find("Fish") != std::string::npos;
        EXPECT_EQ(body.getBehaviour<SimpleMovement>() != nullptr, !fish) << file;
        SceneObject* head = body.findChild("Head");
        ASSERT_NE(head, nullptr) << file;
        EXPECT_EQ(head->tag, "EnemyHead");
        auto* h = head->getBehaviour<EnemyHeadController>();
        ASSERT_NE(h, nullptr) << file;
        // Compares addresses: a reference still pointing into the shared template would be
        // non-null and yet wrong, so a null check would not catch it.
        EXPECT_EQ(h->enemy.get(), &body) << "the copy's head points at the copy's body";
        ASSERT_TRUE(h->deathEffect) << file;
        EXPECT_NE(h->deathEffect->getBehaviour<DeathWolf>(), nullptr) << file;
    }
}

TEST_F(Templates, AWalkerFromItsTemplateWalksAndRuns) {
    box("ground", {0, -1, 0}, {40, 1}, {.tag = "Ground", .layer = vocab::layers::Ground});
    SceneObject& wolf = e->instantiate(e->loadTemplate("templates/enemies/wolf.json"), {0, 0, 0});
    // Sixty frames at a speed of 1.5 cover at most about 1.5 units, so the 0.5 asked for below
    // leaves room for the short stretch walked left before landing.
    seconds(1);
    // It set off to the left and turned when it landed: touching the ground is a collision too.
    EXPECT_FLOAT_EQ(wolf.getBehaviour<SimpleMovement>()->speed, 1.5f);
    EXPECT_GT(wolf.transform().position().x, 0.5f);
    EXPECT_LT(wolf.transform().localScale().x, 0) << "heading right, it faces right";
    EXPECT_EQ(wolf.getBehaviour<engine::Animator>()->getInteger("State"), 3);
}

TEST_F(Templates, LaunchedFishAndSeedsDoNotAccumulate) {
    SceneObject& spawner = e->instantiate(e->loadTemplate("templates/enemies/spawner/fish.json"), {0, -3, 0});
    // Set before the first frame runs, so the shorter delay applies from the beginning of the 20
    // seconds.
    spawner.getBehaviour<FishSpawner>()->spawnDelay = 0.5f;
    SceneObject& boss = e->instantiate(e->loadTemplate("templates/enemies/boss.json"), {30, 0, 0});
    (void)boss;
    std::size_t most = 0;
    for (int second = 0; second < 20; ++second) {
        seconds(1);
        most = std::max(most, e->objectCount());
    }
    // Fish live 4 s at one every 0.5 s; seeds 4 s at one every 2 s; plus what the test made.
    EXPECT_LT(e->objectCount(), 40u);
    EXPECT_GE(countNamed("fish"), 7);
    EXPECT_GE(countNamed("BossSeed"), 1);
    EXPECT_EQ(e->faultCount(), 0) << e->lastFault();
}

TEST_F(Templates, TheCratesCarryTheirTagsOnTheUnderside) {
    const std::vector<std::pair<std::string, std::string>> crates = {
        {"normal_plain", "Breakable"},
        {"normal_coin", "RewardBreakable"},
        {"normal_heart", "RewardBreakableHeart"},
        {"dark_plain", "BlackBreakable"},
        {"dark_coin", "BlackRewardBreakable"},
        {"dark_heart", "BlackRewardBreakableHeart"},
        {"winter_dark_plain", "WinterBlackBreakable"},
        {"winter_dark_coin", "WinterBlackRewardBreakable"},
        {"winter_dark_heart", "WinterBlackRewardBreakableHeart"}};
    for (auto& [file, tag] : crates) {
        // Inspects the loaded template itself, since tags and layers need no copy in the scene.
        // The child count is asserted first because child(0) is read right after it.
        SceneObject& crate = e->loadTemplate("templates/crates/" + file + ".json");
        ASSERT_EQ(crate.childCount(), 1) << file;
        EXPECT_EQ(crate.child(0)->tag, tag);
        EXPECT_EQ(crate.child(0)->layer(), vocab::layers::Crate);
    }
}

// A pool as wide as its gap: the surface and the body follow the box the map gives it.
TEST_F(Templates, APoolsPicturesSpanItsWaterWhateverItsWidth) {
    // The scratch folder comes before the game's assets in the search path, so this scene is found
    // there while its templates still come from the game. Plain keeps the template's own width of
    // 4; Wide gives a new size for the collider alone, and its pictures have to follow that 13
    // unaided.
    scratch.write("scenes/Pools.json", R"({"name": "Pools", "objects": [
        {"name": "Plain", "template": "templates/hazards/meadow/water.json"},
        {"name": "Wide", "template": "templates/hazards/winter/water.json", "position": [20, 0],
         "behaviours": [{"type": "BoxCollider", "size": [13, 1.6]}]}]})");
    e->loadSceneFileNow("scenes/Pools.json");
    for (auto [name, width] : {std::pair{"Plain", 4.0f}, std::pair{"Wide", 13.0f}}) {
        SceneObject* pool = e->find(name);
        ASSERT_TRUE(pool) << name;
        EXPECT_FLOAT_EQ(pool->getBehaviour<engine::BoxCollider>()->size.x, width) << name;
        for (const char* part : {"Surface", "Body", "Depth"})
            EXPECT_FLOAT_EQ(pool->findChild(part)->getBehaviour<engine::SpriteRenderer>()->size.x, width)
                << name << " " << part;
    }
}

TEST_F(Templates, TheWorldShowcaseRunsWithoutAFault) {
    e->loadSceneFileNow("examples/world_showcase.json");
    // The Wolf is looked up after these three seconds, so it has to survive them as well as load.
    seconds(3);
    EXPECT_EQ(e->faultCount(), 0) << e->lastFault();
    EXPECT_NE(e->find("Wolf"), nullptr);
}

} // namespace
