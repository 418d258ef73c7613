#pragma once
// The stompable top of an enemy: when the hero's feet enter it, the enemy dies.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class EnemyHeadController : public engine::Behaviour {
  public:
    engine::ObjectRef enemy;       // the body to kill
    engine::ObjectRef deathEffect; // template left where the enemy died

    void onTriggerEnter(const engine::Contact& contact) override;
    // Kills the given enemy as a spell would; nothing calls it.
    void BulletHitEnemy(engine::ObjectRef enemy);

    static void reflect(engine::Reflect<EnemyHeadController>& r);
};
