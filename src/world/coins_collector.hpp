#pragma once
// Moves its own object to the default layer when something tagged "Coins" touches it.
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class CoinsCollector : public engine::Behaviour {
  public:
    void onTriggerEnter(const engine::Contact& contact) override;
    static void reflect(engine::Reflect<CoinsCollector>&) {}
};
