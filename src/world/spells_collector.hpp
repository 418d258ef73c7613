#pragma once
// Moves its own object to the default layer when something tagged "Powerup_Bullet" touches it.
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class SpellsCollector : public engine::Behaviour {
  public:
    void onTriggerEnter(const engine::Contact& contact) override;
    static void reflect(engine::Reflect<SpellsCollector>&) {}
};
