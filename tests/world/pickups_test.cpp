// Pickups that vanish or fly to their HUD counters, and the two collectors.
#include <gtest/gtest.h>

#include <string>

#include "data/vocabulary.hpp"
#include "hero/heroes_controller.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"
#include "world/pickup_flight.hpp"

using play_test::box;
using play_test::Level;

namespace {
// A trigger circle at height 0 carrying the behaviour under test. The tag matters as well, since
// the hero reacts to some tags itself; tests that want the behaviour alone pass Untagged.
nlohmann::json pickup(const std::string& tag, nlohmann::json behaviour, float x) {
    return {{"name", "Pickup"},
            {"tag", tag},
            {"layer", vocab::layers::Pickup},
            {"position", {x, 0}},
            {"behaviours", {{{"type", "CircleCollider"}, {"radius", 0.25}, {"isTrigger", true}}, behaviour}}};
}

// Puts the hero right on the pickup and runs only the frame that finds the contact, so checks made
// next describe the frame of the touch.
void touch(Level& level, float x) {
    level.heroObject().transform().setPosition({x, 0, 0});
    level.frames(1);
}

// Frames until the object of that name is gone (at most `limit`).
int framesUntilGone(Level& level, const std::string& name, int limit) {
    for (int i = 1; i <= limit; ++i) {
        level.frames(1);
        if (!level.find(name)) return i;
    }
    // One more than the limit means it is still there, a value no removal within the limit can
    // give.
    return limit + 1;
}
} // namespace

TEST(Pickups, ACoinIsCountedOnceInTheFrameOfTheTouchWhetherItVanishesOrFlies) {
    // With coinFX 0 the coin vanishes at once, with 1 it flies to the counter; the counts, texts
    // and effect have to be the same either way.
    for (int fx : {0, 1}) {
        SCOPED_TRACE(fx);
        Level level;
        level.add(pickup("Coins", {{"type", "CoinsControl"}, {"coinFX", fx}, {"speed", 0.5}}, 30));
        level.load();
        touch(level, 30);
        EXPECT_EQ(level.copy().coinCount, 41);
        EXPECT_EQ(level.copy().score, 10);
        EXPECT_EQ(level.text("CoinCount"), " x 41");
        EXPECT_EQ(level.text("Score"), " Score: 10");
        EXPECT_EQ(level.count("sfx_coin_pickup"), 1);
        // Twice the 0.25 s a flying coin lives, so a second count during the flight would show up
        // below.
        level.seconds(0.5f);
        EXPECT_EQ(level.find("Pickup"), nullptr);
        EXPECT_EQ(level.copy().coinCount, 41) << "a flying coin is not counted again";
    }
}

TEST(Pickups, EachFlyerGoesToItsOwnCounterAndIsRemovedAfterItsDelay) {
    struct Flyer {
        const char* type;
        const char* setting;
        const char* target;
        int delayFrames; // 0.25 s or 0.05 s
    };
    // Each row switches flying on through its own setting and names the HUD object to reach.
    // HeartControl and HeartCollector share a setting but differ in target and delay, so neither
    // can stand in for the other. At 60 frames a second, 0.25 s is 15 frames and 0.05 s is 3.
    const Flyer flyers[] = {
        {"CoinsControl", "coinFX", "img_Coin_Count", 15},
        {"HeartControl", "hearthFX", "image_Heart_1", 3},
        {"HeartCollector", "hearthFX", "image_Heart_3", 15},
        {"SpellsControll", "spellsFX", "img_Spell_Count", 15},
    };
    for (const Flyer& f : flyers) {
        // Speed is the share of the remaining way covered per frame: 0 stays put, 1 arrives in one
        // frame, and 4 has to be held to the same, or the pickup would shoot past the counter.
        for (float speed : {0.0f, 1.0f, 4.0f}) {
            SCOPED_TRACE(std::string(f.type) + " speed " + std::to_string(speed));
            Level level;
            // A tag no one else reacts to: only the pickup's own behaviour acts on the touch.
            level.add(pickup("Untagged", {{"type", f.type}, {f.setting, 1}, {"speed", speed}}, 30));
            level.load();
            engine::SceneObject& p = *level.find("Pickup");
            touch(level, 30);
            // The change of layer is the sign that the touch started the flight.
            EXPECT_EQ(p.layer(), vocab::layers::Default);
            level.frames(1); // the first frame of flight
            engine::Vec3 at = p.transform().position();
            engine::Vec3 hud = pickup_flight::worldPosition(*level.find(f.target));
            if (speed == 0.0f) {
                EXPECT_EQ(at, engine::Vec3(30, 0, 0)) << "stays where it was touched";
            } else {
                EXPECT_NEAR(at.x, hud.x, 1e-3f);
                EXPECT_NEAR(at.y, hud.y, 1e-3f);
                level.frames(1);
                EXPECT_NEAR(p.transform().position().x, hud.x, 1e-3f) << "and stays on it";
            }
            // The delay runs from the touch, and one or two frames have passed since then, so the
            // count may come out up to 2 lower than delayFrames.
            const int gone = framesUntilGone(level, "Pickup", 30);
            EXPECT_NEAR(gone, f.delayFrames, 2);
        }
    }
}

TEST(Pickups, AFlightHalvesTheWayEachFrameAtSpeedOneHalf) {
    Level level;
    level.add(pickup("Untagged", {{"type", "CoinsControl"}, {"coinFX", 1}, {"speed", 0.5}}, 30));
    level.load();
    engine::SceneObject& p = *level.find("Pickup");
    touch(level, 30);
    engine::Vec3 hud = pickup_flight::worldPosition(*level.find("img_Coin_Count"));
    engine::Vec3 start = p.transform().position();
    // Half of the remaining way goes in each frame, so it has covered a half after this one and
    // three quarters after the next. It nears the counter without a fixed travel time.
    level.frames(1);
    engine::Vec3 once = p.transform().position();
    EXPECT_NEAR(once.x, start.x + (hud.x - start.x) * 0.5f, 1e-3f);
    EXPECT_NEAR(once.y, start.y + (hud.y - start.y) * 0.5f, 1e-3f);
    level.frames(1);
    EXPECT_NEAR(p.transform().position().x, once.x + (hud.x - once.x) * 0.5f, 1e-3f);
}

TEST(Pickups, OnlyThePlayerStartsThemAndAVanishingOneNeedsNoCounter) {
    // The feet and a projectile touch the coin first: nothing happens.
    for (const char* tag : {"PlayerFeet", "PlayerBullet", "player"}) {
        SCOPED_TRACE(tag);
        Level level;
        level.add(pickup("Untagged", {{"type", "CoinsControl"}, {"coinFX", 0}, {"speed", 1}}, 30));
        // The toucher's body has no gravity, so it stays on the pickup for all three frames
        // instead of falling away.
        level.add(box("Toucher", tag, vocab::layers::Player, 30, 0, 0.3f, 0.3f, true,
                      {{{"type", "Rigidbody"}, {"gravityScale", 0}}}));
        level.load();
        level.frames(3);
        ASSERT_NE(level.find("Pickup"), nullptr);
        // An unchanged layer shows that no flight was started either.
        EXPECT_EQ(level.find("Pickup")->layer(), vocab::layers::Pickup);
    }
    // Without the HUD coin icon a vanishing coin still works.
    Level level;
    // The new name hides the icon from a lookup by name, and it has to be set before load(). The
    // fault count at the end shows that the vanishing coin never failed over the absent counter.
    level.object("img_Coin_Count")["name"] = "Elsewhere";
    level.add(pickup("Coins", {{"type", "CoinsControl"}, {"coinFX", 0}, {"speed", 1}}, 30));
    level.load();
    touch(level, 30);
    level.frames(1);
    EXPECT_EQ(level.find("Pickup"), nullptr);
    EXPECT_EQ(level.engine().faultCount(), 0) << level.engine().lastFault();
}

TEST(Pickups, AFlyingSpellChargeIsTakenByTheHeroInTheFrameOfTheTouch) {
    Level level;
    level.add(pickup("Powerup_Bullet", {{"type", "SpellsControll"}, {"spellsFX", 1}, {"speed", 0.2}}, 30));
    level.load();
    // The hero reacts to this tag as well as the pickup's own behaviour, so the charge is gone a
    // frame later instead of flying for its 0.25 s.
    touch(level, 30);
    level.frames(1);
    EXPECT_EQ(level.find("Pickup"), nullptr);
    // The level's copy and the hero's own data must agree on 4, one more than the 3 still in the
    // save.
    EXPECT_EQ(level.copy().spells, 4);
    EXPECT_EQ(level.hero().data->spells, 4);
    EXPECT_EQ(level.saved().spells, 3) << "not saved on pickup";
    EXPECT_EQ(level.sounds(), std::vector<std::string>{"collectSpells"});
}

TEST(Pickups, CollectorsMoveThemselvesToTheDefaultLayerOnTheirTagOnly) {
    struct Case {
        const char* collector;
        const char* otherTag;
        bool moves;
    };
    // Each collector meets its own tag and the other's, so one that moved on any contact would
    // fail the two false cases.
    for (Case c :
         {Case{"CoinsCollector", "Coins", true}, Case{"CoinsCollector", "Powerup_Bullet", false},
          Case{"SpellsCollector", "Powerup_Bullet", true}, Case{"SpellsCollector", "Coins", false}}) {
        SCOPED_TRACE(std::string(c.collector) + " meets " + c.otherTag);
        Level level;
        level.add(box("Collector", "Untagged", vocab::layers::Player, 30, 0, 0.5f, 0.5f, true,
                      {{{"type", "Rigidbody"}, {"gravityScale", 0}}, {{"type", c.collector}}}));
        level.add(pickup(c.otherTag, {{"type", "Price"}}, 30)); // any behaviour: the tag is what counts
        level.load();
        level.frames(2);
        EXPECT_EQ(level.find("Collector")->layer(), c.moves ? vocab::layers::Default : vocab::layers::Player);
        // The collector changes its own layer and leaves the pickup alone.
        EXPECT_NE(level.find("Pickup"), nullptr);
    }
}
