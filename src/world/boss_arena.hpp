#pragma once
// The boss's arena: the fight (the boss with its health bar) is put to sleep when the level wakes
// and waits inactive until the hero walks into this trigger, so that the boss only starts firing
// once it is on screen and no seed comes from out of sight.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class BossArena : public engine::Behaviour {
  public:
    engine::ObjectRef fight; // the boss with its health bar
    bool woken = false;      // the hero came in: the fight goes on

    void awake() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    static void reflect(engine::Reflect<BossArena>& r);
};
