#pragma once
// The trigger on the hero's head: breaks crates hit from below and stops the hero's rise there.
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class HeadController : public engine::Behaviour {
  public:
    void onTriggerEnter(const engine::Contact& contact) override;
    static void reflect(engine::Reflect<HeadController>&) {}
};
