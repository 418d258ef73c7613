#pragma once
// Under the level-complete screen's stars: what the run took (coins, enemies, the time left) and
// what each star asks for, so a player sees why the stars came out as they did.
//
// JSON: {"type": "LevelBreakdown", "screen": "#levelComplete", "coins": "#bdCoins",
//        "enemies": "#bdEnemies", "timeLeft": "#bdTime", "needs": "#bdNeeds", "secrets": "#bdSecrets"}
// The secrets line shows only in a level that has secrets (its object is switched off otherwise).
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Text;
}
class LevelCompleteController;

class LevelBreakdown : public engine::Behaviour {
  public:
    engine::Ref<LevelCompleteController> screen;
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Text> enemies;
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::Text> needs;
    engine::Ref<engine::Text> secrets;

    void onEnable() override;
    static void reflect(engine::Reflect<LevelBreakdown>& r);
};
