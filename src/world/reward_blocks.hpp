#pragma once
// The reward that pops out of a crate: one push on start. Its lifetime, if any, is another
// component's business.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/rigidbody.hpp"

class RewardBlocks : public engine::Behaviour {
  public:
    engine::Vec3 jumpForce{}; // x and y used
    engine::Ref<engine::Rigidbody> rb;

    void start() override;

    static void reflect(engine::Reflect<RewardBlocks>& r);
};
