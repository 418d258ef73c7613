/*
 * Walks a body at a constant horizontal speed whose sign is the only record of direction. Each
 * update writes that speed to the body, and a collision negates it and turns the sprite to match.
 */
#include "world/simple_movement.hpp"

#include <cmath>

#include "data/vocabulary.hpp"
#include "world/enemy_anim_state.hpp"

void SimpleMovement::reflect(engine::Reflect<SimpleMovement>& r) {
    r.field("speed", &SimpleMovement::speed)
        .method("Move", &SimpleMovement::Move)
        .method("SetStartingDirection", &SimpleMovement::SetStartingDirection)
        .method("FlipOnCollision", &SimpleMovement::FlipOnCollision);
}

ENGINE_BEHAVIOUR(SimpleMovement);

void SimpleMovement::start() {
    rb = object().getRef<engine::Rigidbody>();
    anim = object().getRef<engine::Animator>();
    SetStartingDirection();
}

void SimpleMovement::update() {
    Move();
}

void SimpleMovement::Move() {
    // Rewritten every frame, so a bump that stops the body does not end the walk; y is left to
    // physics.
    rb->setVelocity({speed, rb->velocity().y});
    anim->setInteger(std::string(vocab::anim::State), static_cast<int>(EnemyAnimState::Run));
}

// The art faces left at a positive x scale.
void SimpleMovement::SetStartingDirection() {
    engine::Vec3 s = transform().localScale();
    if (speed > 0)
        s.x = -std::fabs(s.x);
    else if (speed < 0)
        s.x = std::fabs(s.x);
    else
        return;
    // Reached only with a nonzero speed; a standing walker keeps the facing it was given.
    transform().setLocalScale(s);
}

void SimpleMovement::onCollisionEnter(const engine::Contact& contact) {
    if (contact.other->tag == vocab::tags::Player) return;
    FlipOnCollision();
}

void SimpleMovement::FlipOnCollision() {
    // 2 becomes -2; the body gets it at the next Move.
    speed = -speed;
    SetStartingDirection();
}
