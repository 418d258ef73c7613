#pragma once
// A walker that turns back whenever it bumps into anything but the hero.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"

class SimpleMovement : public engine::Behaviour {
  public:
    float speed = 0; // horizontal velocity; the sign is the direction (positive = right)
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody> rb;

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;

    void Move();
    void SetStartingDirection();
    void FlipOnCollision();

    static void reflect(engine::Reflect<SimpleMovement>& r);
};
