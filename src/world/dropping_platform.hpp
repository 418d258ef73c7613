#pragma once
// A platform held in place (kinematic) until a while after the hero's feet first touch it.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/rigidbody.hpp"

class DroppingPlatform : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody> rb;
    float droppingDelay = 0;

    void start() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void StartDropping();

    static void reflect(engine::Reflect<DroppingPlatform>& r);
};
