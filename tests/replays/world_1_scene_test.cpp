// World_1's numbers agree with what the level offers: the stars ask for shares of the coins and
// enemies that are really there, the level-complete screen opens World_2's entry, and the level
// spans the camera's range.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/tiled_map.hpp"

namespace {

using nlohmann::json;

// Returns the first behaviour of that type, or null when the object has none. The pointer goes
// into the given JSON, so it holds only while that document lives unchanged.
const json* behaviour(const json& o, const std::string& type) {
    if (o.contains("behaviours"))
        for (auto& b : o["behaviours"])
            if (b["type"] == type) return &b;
    return nullptr;
}

// Visits a parent before its children. The recursion hands on the same callable, so counters it
// captures add up over the whole tree.
template <class F> void walk(const json& list, F&& f) {
    for (auto& o : list) {
        f(o);
        if (o.contains("children")) walk(o["children"], f);
    }
}

TEST(World1Scene, StarsAndTheNextWorldFollowWhatTheLevelOffers) {
    engine::Engine e{engine::AssetPaths{}};
    e.loadProject();
    json scene = engine::TiledMap::toScene(e, "levels/World_1.tmj");
    int coins = 0, enemies = 0;
    const json *screen = nullptr, *gpm = nullptr;
    float levelEnd = 0;
    walk(scene["objects"], [&](const json& o) {
        if (o.value("template", "") == "templates/pickups/coin.json") ++coins;
        // A find() result of 0 means the path starts with this folder, so every patrol enemy
        // counts whatever its own template. Objects without a template give an empty string and
        // match nothing.
        if (o.value("template", "").find("templates/enemies/patrol/") == 0) ++enemies;
        if (o.value("template", "") == "templates/level/level_end.json") levelEnd = o["position"][0];
        if (auto* b = behaviour(o, "LevelCompleteController")) screen = b;
        if (auto* b = behaviour(o, "GamePlayManager")) gpm = b;
    });
    // Checked before the pointers are followed below; a level lacking either behaviour ends the
    // test here.
    ASSERT_TRUE(screen && gpm);
    // Only coins and patrol enemies are counted. At 10 a coin and 50 an enemy, 40 coins and 2
    // enemies would give 500, and the three-star score would have to lie from 375 to 500.
    int best = coins * (*gpm)["coinValue"].get<int>() + enemies * (*gpm)["enemyCoinValue"].get<int>();
    int one = (*screen)["ScoreForOneStars"], two = (*screen)["ScoreForTwoStars"],
        three = (*screen)["ScoreForThreeStars"];
    EXPECT_GE(coins, 40);
    EXPECT_GE(enemies, 2) << "a stomp and a spell cast";
    EXPECT_LT(0, one);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_LE(three, best) << "three stars can be earned";
    EXPECT_GE(three, best * 3 / 4) << "three stars ask for most coins and enemies";
    EXPECT_LE((*screen)["ScoreForNextLevel"].get<int>(), one) << "a one-star finish opens World_2";
    EXPECT_EQ((*screen)["levelNumber"], 1);
    EXPECT_EQ((*screen)["nextLevelNumber"], 11);
    EXPECT_GT(levelEnd, 242.0f) << "the portal lies past the camera's last tracked x";
    EXPECT_LT(levelEnd, 252.0f) << "and inside its view";
}

} // namespace
