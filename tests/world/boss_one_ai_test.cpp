/*
 * Checks a boss that fires seeds on a timer and loses health to the hero's spells, together with
 * the behaviours that end its fight and hold it back until the hero arrives. boss() builds the
 * scene and must run before seeds(), which tells fired seeds from the template it stored. Tests
 * then step frames, watch for new seeds and deliver hits by calling the collision handler. Times
 * are counted in frames, sixty to the second.
 */
#include "world/boss_one_ai.hpp"

#include "world/boss_arena.hpp"
#include "world/boss_defeat.hpp"

#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Boss : public WorldTest {
  protected:
    BossOneAI& boss(float period, int health, bool mouth = true) {
        SceneObject& seed = object("seed", {0, -100, 0});
        // The template is inactive and far below the scene, so it takes no part in the fight
        // itself.
        seed.setActive(false);
        seedTemplate = &seed;
        SceneObject& sliderObj = object("slider");
        auto& slider = sliderObj.addBehaviour<engine::Slider>();
        // The maximum is a fixed 10 whatever the health, so the arena test can tell when it has
        // been replaced.
        slider.maxValue = 10;
        slider.value = static_cast<float>(health);
        SceneObject& b = object("boss", {10, 2, 0});
        b.addBehaviour<engine::Rigidbody>().setGravityScale(0);
        // Without this child the boss has no place to fire from, which one test needs.
        if (mouth)
            object("BulletSpawnPos", {0.04f, -0.3f, 0}, &b).transform().setLocalPosition({0.04f, -0.3f, 0});
        auto& ai = b.addBehaviour<BossOneAI>();
        ai.health = health;
        ai.bossHealth = slider.ref<engine::Slider>();
        ai.bossBullet = seed.ref();
        ai.delayBeforeFiring = period;
        return ai;
    }
    std::vector<SceneObject*> seeds() const {
        std::vector<SceneObject*> out;
        // Fired copies keep the template's name, so the template has to be ruled out by its
        // address.
        for (auto* o : e->allObjects())
            if (o->name == "seed" && o != seedTemplate) out.push_back(o);
        return out;
    }
    // Frames until the next seed appears; -1 if none within `limit`.
    int framesToNextSeed(int limit) {
        // Looks for growth in the number of seeds, so a seed that disappeared during the wait
        // would hide a new one. The result counts from 1, the first frame stepped.
        std::size_t n = seeds().size();
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (seeds().size() > n) return i;
        }
        return -1;
    }
    void hit(BossOneAI& b, const std::string& tag = "PlayerBullet") {
        SceneObject& s = object("spell");
        s.tag = tag;
        b.onCollisionEnter({s.ref()});
    }
    SceneObject* seedTemplate = nullptr;
};

TEST_F(Boss, FirstWaitIsBetweenOneSecondAndThePeriodInEitherOrderThenEveryPeriod) {
    struct Case {
        float period;
        std::uint64_t seed;
    };
    for (Case c : {Case{3, 1}, Case{3, 2}, Case{3, 3}, Case{0.4f, 1}, Case{0.4f, 2}, Case{0.4f, 3}}) {
        // Builds a fresh world for each case; bosses left from earlier cases would go on firing
        // and spoil the measured gaps. Reseeding comes after it and before any frame runs, so the
        // first wait is drawn from the chosen seed.
        SetUp();
        e->random().reseed(c.seed);
        BossOneAI& b = boss(c.period, 5);
        int first = framesToNextSeed(400);
        // The bounds are sorted because the period may be below one second. A period of 0.4 allows
        // 24 to 62 frames for the first shot, and a period of 3 allows 60 to 182, with two frames
        // of slack for timer rounding.
        float lo = std::min(1.0f, c.period), hi = std::max(1.0f, c.period);
        EXPECT_GE(first, static_cast<int>(lo * 60)) << c.period << " seed " << c.seed;
        EXPECT_LE(first, static_cast<int>(hi * 60) + 2) << c.period << " seed " << c.seed;
        for (int shot = 0; shot < 3; ++shot) {
            int gap = framesToNextSeed(400);
            EXPECT_GE(gap, static_cast<int>(c.period * 60)) << c.period;
            EXPECT_LE(gap, static_cast<int>(c.period * 60) + 2) << c.period;
        }
        EXPECT_FALSE(b.canFire);
    }
}

TEST_F(Boss, SeedsStartWhereTheMouthWasAtStartEvenAfterTheBossMoves) {
    BossOneAI& b = boss(1, 5);
    frames(1);
    // The boss at (10, 2) plus the child's offset (0.04, -0.3) gives (10.04, 1.7), fixed by the
    // end of the first frame.
    EXPECT_EQ(b.bulletSpawnPos, Vec3(10.04f, 1.7f, 0));
    b.object().transform().setPosition({-20, 0, 0});
    ASSERT_GT(framesToNextSeed(200), 0);
    EXPECT_EQ(seeds().back()->transform().position(), Vec3(10.04f, 1.7f, 0));
    EXPECT_EQ(seeds().back()->transform().rotation(), 0.0f);
}

TEST_F(Boss, WithoutASpawnChildItNeverFiresButStillTakesHits) {
    BossOneAI& b = boss(0.5f, 3, false);
    frames(1);
    // The reload timer is not even started, so the silence below is not just a long wait.
    EXPECT_FALSE(b.isInvoking("Reload"));
    seconds(3);
    EXPECT_TRUE(seeds().empty());
    hit(b);
    EXPECT_EQ(b.health, 2);
    EXPECT_FLOAT_EQ(b.bossHealth->value, 2);
}

TEST_F(Boss, HitsLowerHealthToZeroAndNoFurtherWhileItKeepsFiring) {
    BossOneAI& b = boss(0.5f, 2);
    frames(1);
    hit(b, "Player");
    // The tag differs from the real one in case alone, so the comparison has to be case-sensitive.
    hit(b, "playerbullet");
    EXPECT_EQ(b.health, 2) << "only the hero's spells hurt it";
    hit(b);
    hit(b);
    EXPECT_EQ(b.health, 0);
    EXPECT_FLOAT_EQ(b.bossHealth->value, 0);
    b.bossHealth->value = 7; // so that a write would show
    hit(b);
    EXPECT_EQ(b.health, 0);
    EXPECT_FLOAT_EQ(b.bossHealth->value, 7) << "at 0 the slider is not touched";
    seconds(2);
    EXPECT_FALSE(b.object().destroyed());
    // The first wait is at most one second and the next 0.5 s, so two seconds hold at least two
    // shots.
    EXPECT_GE(seeds().size(), 2u) << "0 health does not stop the firing";
}


// The fight ends with a defeat only when the health is gone: the boss, its seeds in flight, its
// health bar and the gate before the level end go together; the boss's own rule stays untouched.
TEST_F(Boss, DefeatAtZeroHealthRemovesBossSeedsBarAndGateOnce) {
    BossOneAI& b = boss(0.5f, 2);
    SceneObject& bar = object("bar");
    engine::ObjectRef gate = object("gate").ref();
    engine::ObjectRef bossRef = b.object().ref();
    auto& defeat = b.object().addBehaviour<BossDefeat>();
    defeat.healthBar = bar.ref();
    defeat.gate = gate;
    frames(1);
    ASSERT_GT(framesToNextSeed(200), 0);
    // References are kept instead of the raw pointers because they can still be asked whether
    // their object is alive after it has been destroyed.
    std::vector<engine::ObjectRef> inFlight;
    for (SceneObject* s : seeds()) inFlight.push_back(s->ref());
    hit(b);
    frames(2);
    EXPECT_FALSE(defeat.defeated) << "one hit left";
    EXPECT_TRUE(bossRef.alive());
    EXPECT_TRUE(bar.activeSelf());
    hit(b);
    // One frame is enough for BossDefeat to notice the zero health and clear the fight.
    frames(1);
    EXPECT_FALSE(bossRef.alive());
    EXPECT_FALSE(gate.alive());
    EXPECT_FALSE(bar.activeSelf());
    for (const engine::ObjectRef& s : inFlight)
        EXPECT_FALSE(s.alive()) << "no seed left rolling at the hero";
    EXPECT_FALSE(seedTemplate->destroyed()) << "the template is not a seed in flight";
}

// The arena holds the fight asleep from the level's start (no seed from off screen) and wakes it
// when the hero walks in, not for anyone else; the bar starts full at the boss's own health.
TEST_F(Boss, TheArenaHoldsTheFightUntilTheHeroWalksIn) {
    BossOneAI& b = boss(0.5f, 3);
    SceneObject& arena = object("arena");
    // The arena stays inactive until its fight is set, so the behaviour does not begin without a
    // boss to hold.
    arena.setActive(false);
    auto& gatekeeper = arena.addBehaviour<BossArena>();
    gatekeeper.fight = b.object().ref();
    arena.setActive(true);
    // Three seconds are several periods of 0.5 s, so an awake boss would have fired by now.
    seconds(3);
    EXPECT_FALSE(b.object().activeSelf());
    EXPECT_TRUE(seeds().empty()) << "asleep, it does not fire";
    SceneObject& wolf = object("wolf");
    wolf.tag = "EnemyWolf";
    gatekeeper.onTriggerEnter({wolf.ref()});
    EXPECT_FALSE(b.object().activeSelf()) << "only the hero wakes it";
    SceneObject& hero = object("hero");
    hero.tag = "Player";
    gatekeeper.onTriggerEnter({hero.ref()});
    EXPECT_TRUE(b.object().activeSelf());
    // Longer than the longest first wait, one second for this period.
    seconds(2);
    EXPECT_FALSE(seeds().empty());
    EXPECT_FLOAT_EQ(b.bossHealth->maxValue, 3);
    EXPECT_FLOAT_EQ(b.bossHealth->value, 3);
}

} // namespace
