#pragma once
// The kill zone below a level: the hero dies in it, anything else that falls in is removed.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class CarbageController : public engine::Behaviour {
  public:
    void onTriggerEnter(const engine::Contact& contact) override;

    static void reflect(engine::Reflect<CarbageController>&) {}
};
