// Enemy kinds are data: a fourteenth kind comes from a test's own folder alone (its row of
// enemies/kinds.json, its template and its art) and is shot, scored and feared like the thirteen.
#include <gtest/gtest.h>

#include "data/enemy_kinds.hpp"
#include "hero/heroes_controller.hpp"
#include "platform/core/engine.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"

namespace {

// A level that also reads the enemy_kind fixture folder. The folder has to be set before load().
// The hero's position is copied once, so later placements are measured from the starting point
// even if the hero moves.
struct Newt {
    play_test::Level level;
    engine::Vec3 hero;
    Newt() {
        level.fixtureAssets = BRINDLECOVE_TEST_FIXTURES "/enemy_kind";
        level.load();
        hero = level.heroObject().transform().position();
    }
    // dx is the distance to the right of the hero's start, and the 0.3 lifts the object slightly
    // above the hero's own height.
    engine::SceneObject& place(const std::string& path, float dx) {
        auto& e = level.engine();
        return e.instantiate(e.loadTemplate(path), {hero.x + dx, hero.y + 0.3f, 0}, 0.0f, nullptr);
    }
};

TEST(EnemyKinds, TheThirteenAndAFixturesOwnKind) {
    Newt n;
    EXPECT_EQ(EnemyKinds::all(n.level.engine()).size(), 14u);
    const EnemyKind* wolf = EnemyKinds::byTag(n.level.engine(), "EnemyWolf");
    ASSERT_TRUE(wolf);
    EXPECT_EQ(wolf->burst, "sfx_enemy_wolf");
    EXPECT_FALSE(wolf->score) << "the level's enemyCoinValue";
    // An unknown tag gives null, and the match is case-sensitive: enemywolf does not find
    // EnemyWolf.
    EXPECT_EQ(EnemyKinds::byTag(n.level.engine(), "Untagged"), nullptr);
    EXPECT_EQ(EnemyKinds::byTag(n.level.engine(), "enemywolf"), nullptr);
}

TEST(EnemyKinds, ASpellKillsTheNewKindWithItsBurstScoreAndSound) {
    Newt n;
    int score = n.level.copy().score;
    n.place("templates/newt/newt.json", 8);
    n.place("templates/spells/spell_right.json", 5);
    n.level.sounds();
    // The spell starts 3 units to the left of the newt, at 5 against 8. The loop stops in the
    // frame of the kill, so the burst is counted while it is still new.
    for (int frame = 0; frame < 60 && n.level.find("Newt"); ++frame) n.level.frames(1);
    EXPECT_EQ(n.level.find("Newt"), nullptr);
    EXPECT_EQ(n.level.count("NewtBurst"), 1);
    EXPECT_EQ(n.level.copy().score, score + 75);
    auto sounds = n.level.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "enemyHit"), sounds.end());
    EXPECT_EQ(n.level.find("SpellRight"), nullptr) << "the spell ends on the kill";
}

TEST(EnemyKinds, TheNewKindHurtsTheHeroLikeTheOthers) {
    Newt n;
    int hearts = n.level.copy().lives;
    n.place("templates/newt/newt.json", 0.6f);
    // About 18 frames of closeness may cost one heart, not one per frame.
    n.level.seconds(0.3f);
    EXPECT_EQ(n.level.copy().lives, hearts - 1);
}

} // namespace
