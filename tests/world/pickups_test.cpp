// Pickups that vanish or fly to their HUD counters.
#include <gtest/gtest.h>

#include "data/vocabulary.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"

using play_test::Level;

namespace {
nlohmann::json coin(int fx, float speed, float x) {
    return {{"name", "Coin"},
            {"tag", "Coins"},
            {"layer", vocab::layers::Pickup},
            {"position", {x, 0}},
            {"behaviours",
             {{{"type", "CircleCollider"}, {"radius", 0.25}, {"isTrigger", true}},
              {{"type", "CoinsControl"}, {"coinFX", fx}, {"speed", speed}}}}};
}
} // namespace

TEST(Pickups, ACoinVanishesOrFliesAndIsCountedOnceInTheFrameOfTheTouch) {
    struct Case {
        int fx;
        float speed;
        int framesAlive; // frames after the touch while it still exists
        bool reachesTarget;
    };
    for (Case c : {Case{0, 0.5f, 0, false}, Case{1, 0.0f, 14, false}, Case{1, 1.0f, 14, true},
                   Case{1, 3.0f, 14, true}}) {
        SCOPED_TRACE(std::to_string(c.fx) + " " + std::to_string(c.speed));
        Level level;
        level.add(coin(c.fx, c.speed, 30));
        level.load();
        level.frames(2);
        engine::SceneObject& coinObj = *level.find("Coin");
        level.heroObject().transform().setPosition({30, 0, 0});
        level.frames(1);
        EXPECT_EQ(level.copy().coinCount, 41);
        EXPECT_EQ(level.copy().score, 10);
        EXPECT_EQ(level.text("CoinCount"), " x 41");
        EXPECT_EQ(level.text("Score"), " Score: 10");
        if (c.fx == 0) {
            level.frames(1);
            EXPECT_EQ(level.find("Coin"), nullptr);
            continue;
        }
        EXPECT_EQ(coinObj.layer(), 0);
        level.frames(1);
        engine::Vec3 p = coinObj.transform().position();
        if (c.reachesTarget)
            EXPECT_GT(std::abs(p.x - 30.0f) + std::abs(p.y), 1.0f);
        else
            EXPECT_EQ(p, engine::Vec3(30, 0, 0));
        level.frames(c.framesAlive - 1);
        EXPECT_NE(level.find("Coin"), nullptr);
        level.frames(2);
        EXPECT_EQ(level.find("Coin"), nullptr) << "gone 0.25 s after the flight started";
        EXPECT_EQ(level.copy().coinCount, 41);
    }
}
