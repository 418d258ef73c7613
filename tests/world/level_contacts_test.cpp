// The stomp, the kill zone and the level end, in the play tests' level with the real play manager.
#include "data/vocabulary.hpp"
#include "fx/audio_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"
#include "world/camera_control.hpp"
#include "world/dropping_platform.hpp"
#include "world/enemy_head_controller.hpp"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Vec3;
using nlohmann::json;

namespace {

// A level entry that places a template. The position has just x and y, and the caller may add
// further keys before handing it to the level.
json at(const std::string& templ, const std::string& name, float x, float y) {
    return {{"template", templ}, {"name", name}, {"position", {x, y}}};
}

// A level with one wolf and a separate object that carries the feet's tag. The contact is
// delivered by hand, so no test has to steer a falling hero onto the head.
struct Stomp {
    play_test::Level level;
    SceneObject* wolf = nullptr;
    SceneObject* feet = nullptr;
    EnemyHeadController* head = nullptr;
    void load() {
        // Entries are added before load() and looked up after it, since the pointers refer to
        // objects that the loading creates.
        level.add(at("templates/enemies/wolf.json", "Wolf", 30, -0.2f));
        level.add({{"name", "Feet"}, {"tag", "PlayerFeet"}});
        level.load();
        wolf = level.find("Wolf");
        feet = level.find("Feet");
        head = wolf->findChild("Head")->getBehaviour<EnemyHeadController>();
    }
    // The newest object of that name made since `mark` (creation order), and how many.
    std::pair<SceneObject*, int> madeSince(std::size_t mark, const std::string& name) {
        // The mark is an object count used as an index, so it holds while no earlier object leaves
        // the list. Removals happen at the end of a frame, so callers take the mark and read the
        // result without running a frame in between. When nothing matches, the result is null and
        // 0.
        auto all = level.engine().allObjects();
        SceneObject* last = nullptr;
        int n = 0;
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i]->name == name) {
                last = all[i];
                ++n;
            }
        return {last, n};
    }
    std::size_t mark() { return level.engine().allObjects().size(); }
    std::vector<engine::SilentAudio::Effect>& sounds() {
        return level.engine().system<engine::AudioSystem>().silent().effects;
    }
    // As the dispatcher runs it: a missing singleton stops the rest of the stomp.
    void stomp() {
        level.engine().dispatch("onTriggerEnter", head, [&] { head->onTriggerEnter({feet->ref()}); });
    }
};

TEST(EnemyHead, TheStompKillsRegistersAndShowsEverythingWhereTheEnemyDied) {
    Stomp s;
    s.load();
    s.level.frames(10);
    // Copied before the stomp, because the wolf's own object is gone by the end of the test.
    Vec3 died = s.wolf->transform().position();
    int score = s.level.copy().score;
    s.sounds().clear();
    std::size_t before = s.mark();
    s.stomp();
    // The tag changes during the stomp itself, while the wolf still exists. The object goes one
    // frame later.
    EXPECT_EQ(s.wolf->tag, "Untagged");
    EXPECT_GT(s.level.copy().score, score);
    // No frame has run since the mark, so what is found here was created by the stomp call itself.
    auto [puff, puffs] = s.madeSince(before, "sfx_lands_pickup");
    ASSERT_EQ(puffs, 1) << "the stomp puff";
    EXPECT_EQ(puff->transform().position(), died);
    auto [figure, figures] = s.madeSince(before, "wolf_death");
    ASSERT_EQ(figures, 1);
    EXPECT_EQ(figure->transform().position(), died) << "read after the removal request";
    ASSERT_EQ(s.sounds().size(), 1u);
    EXPECT_EQ(s.sounds()[0].clip, "sounds/enemyHit.wav");
    s.level.frames(1);
    EXPECT_EQ(s.level.find("Wolf"), nullptr) << "the play manager's removal, at the end of the frame";
    EXPECT_EQ(s.level.count("wolf_death"), 1);
}

TEST(EnemyHead, OnlyTheFeetStompAndAMissingEffectsControllerStopsTheRest) {
    Stomp s;
    s.load();
    SceneObject& hero = s.level.heroObject();
    // Called directly with the hero's body, whose tag is not that of the feet. The wolf keeps its
    // tag, so the same wolf can be used for the real stomp below.
    s.head->onTriggerEnter({hero.ref()});
    EXPECT_EQ(s.wolf->tag, "EnemyWolf") << "the hero's body is not its feet";
    s.level.engine().destroy(*s.level.find("Effects"));
    // The frame completes the removal of the effects object. Sounds are cleared after it, so the
    // empty list at the end speaks for the stomp alone.
    s.level.frames(1);
    s.sounds().clear();
    s.stomp();
    EXPECT_EQ(s.wolf->tag, "Untagged") << "step 1 done";
    EXPECT_EQ(s.level.count("wolf_death"), 0) << "steps 2 to 4 skipped";
    EXPECT_TRUE(s.sounds().empty());
}

TEST(EnemyHead, WithoutAPlayManagerNothingHappens) {
    Stomp s;
    s.load();
    s.level.engine().destroy(*s.level.find("GamePlay"));
    // The play manager must really be gone before the stomp, and the mark is taken after this
    // frame so that the removal does not shift it.
    s.level.frames(1);
    std::size_t before = s.mark();
    s.stomp();
    EXPECT_EQ(s.wolf->tag, "EnemyWolf");
    EXPECT_EQ(s.madeSince(before, "sfx_lands_pickup").second, 0);
    EXPECT_EQ(s.level.count("wolf_death"), 0);
}

TEST(EnemyHead, BulletHitEnemyExplodesAtDepth20AndRemovesTheEnemy) {
    Stomp s;
    s.load();
    Vec3 p = s.wolf->transform().position();
    s.head->BulletHitEnemy(s.wolf->ref());
    ASSERT_EQ(s.level.count("sfx_enemy_explosion"), 1);
    // The explosion keeps the enemy's x and y but takes a fixed z of 20.
    EXPECT_EQ(s.level.find("sfx_enemy_explosion")->transform().position(), Vec3(p.x, p.y, 20));
    EXPECT_EQ(s.sounds().back().clip, "sounds/enemyExplosion.ogg");
    s.level.frames(1);
    EXPECT_EQ(s.level.find("Wolf"), nullptr);
}

// The camera held over the kill zone: what is far off screen would stand still.
void overTheZone(play_test::Level& level) {
    engine::SceneObject* cam = level.find("Main Camera");
    // Left enabled, the behaviour could move the camera away from the position set below.
    cam->getBehaviour<CameraControl>()->setEnabled(false);
    cam->transform().setPosition({-100, -15, -10});
}

TEST(KillZone, RemovesEverythingButTheHeroWhoDiesInIt) {
    play_test::Level level;
    level.add(at("templates/level/kill_zone.json", "KillZone", -100, -20));
    level.add(at("templates/enemies/scarab.json", "Scarab", -110, -12));
    level.add(at("templates/enemies/fish.json", "Fish", -105, -12));
    level.add(at("templates/enemies/boss_bullet.json", "Seed", -95, -12));
    level.add(at("templates/spells/spell_right.json", "Spell", -90, -19)); // flies along inside it
    level.load();
    overTheZone(level);
    // Read before the hero is moved, so the later check measures the loss of exactly one life.
    int lives = level.copy().lives;
    // The hero is put above the zone's level after loading and falls in with the others, to the
    // right of the spell.
    level.heroObject().transform().setPosition({-80, -12, 0});
    level.seconds(3);
    for (const char* gone : {"Scarab", "Fish", "Seed", "Spell"})
        EXPECT_EQ(level.find(gone), nullptr) << gone;
    EXPECT_FALSE(level.heroObject().activeSelf()) << "PlayedDied deactivates the hero";
    EXPECT_EQ(level.copy().lives, lives - 1);
    // The zone has to survive its own clean-up, or later arrivals would not be removed.
    EXPECT_NE(level.find("KillZone"), nullptr);
}

TEST(KillZone, ADroppedPlatformFallsIntoItToo) {
    play_test::Level level;
    level.add(at("templates/level/kill_zone.json", "KillZone", -100, -20));
    level.add(at("templates/platforms/meadow/dropping.json", "Drop", -100, -10));
    level.load();
    overTheZone(level);
    // Started by hand, so no hero has to stand on the platform. From y -10 it then has two seconds
    // to reach the zone at -20.
    level.find("Drop")->getBehaviour<DroppingPlatform>()->StartDropping();
    level.seconds(2);
    EXPECT_EQ(level.find("Drop"), nullptr);
}

TEST(LevelEnd, TheHeroReachingItCompletesTheLevelAndLeaves) {
    // Each pass builds a fresh level, since the first one ends with the hero inactive and the
    // second destroys the play manager.
    for (bool withManager : {true, false}) {
        play_test::Level level;
        // The levels' portal relies on the hero's own tag reaction; the trigger behaviour is for
        // level ends that want it.
        json end = at("templates/level/level_end.json", "LevelEnd", 3, 0);
        end["behaviours"] = {{{"type", "LevelComplete"}}};
        level.add(end);
        level.load();
        SceneObject& hero = level.heroObject();
        // Fetched while the play manager is still there, because the second pass destroys it
        // before the menu is checked.
        SceneObject& menu = *level.gpm().ui.levelCompleteMenu;
        if (!withManager) {
            level.engine().destroy(*level.find("GamePlay"));
            level.frames(1);
        }
        // The hero is placed right on the level end, and the following frames let the physics
        // report the overlap. With a manager the hero goes inactive and the menu opens; without
        // one neither changes.
        hero.transform().setPosition({3, 0, 0});
        level.frames(3);
        EXPECT_EQ(hero.activeSelf(), !withManager) << "without a play manager the hero stays";
        EXPECT_EQ(menu.activeSelf(), withManager);
    }
}

} // namespace
