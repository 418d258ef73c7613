#pragma once
// The bomber hornet: waits until its activator sends it diving, explodes on the ground or the
// hero, and is gone a moment later.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class BomberHornetAi : public engine::Behaviour {
  public:
    float destroyHornetDealy = 0; // from the impact to the removal
    float hornetSpeed = 0;        // the dive's duration in seconds

    // The dive towards a point fixed at the call (the tweening library's default easing).
    void ActivateHornet(engine::Vec3 playerPos);
    void onTriggerEnter(const engine::Contact& contact) override;

    static void reflect(engine::Reflect<BomberHornetAi>& r);
};
