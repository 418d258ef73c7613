#pragma once
// Ends the boss fight: the boss's own behaviour never stops at 0 health, so this one watches it
// and, once the health is gone, bursts the boss, sweeps its seeds still in the air, hides the
// health bar, opens the gate to the level end and counts the boss as a defeated enemy.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class BossOneAI;

class BossDefeat : public engine::Behaviour {
  public:
    engine::ObjectRef healthBar; // hidden on defeat
    engine::ObjectRef gate;      // removed on defeat: the way on to the level end
    bool defeated = false;

    void start() override;
    void update() override;
    void Defeat();

    static void reflect(engine::Reflect<BossDefeat>& r);

  private:
    engine::Ref<BossOneAI> boss;
};
