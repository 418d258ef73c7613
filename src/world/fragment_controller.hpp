#pragma once
// A crate fragment: one push on start, then gone after its lifetime.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/rigidbody.hpp"

class FragmentController : public engine::Behaviour {
  public:
    engine::Vec3 jumpForce{}; // x and y used
    float destroyDelay = 0;
    engine::Ref<engine::Rigidbody> rb;

    void start() override;

    static void reflect(engine::Reflect<FragmentController>& r);
};
