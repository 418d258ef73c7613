/*
 * Walks a body between two marker objects. Each frame first gives the body the current speed, then
 * compares its position with both markers to set the facing and the speed for the following frame,
 * and finally asks the animator for the run state. The component lookups in start have to come
 * before the first update.
 */
#include "world/enemy_patroll.hpp"

#include <cmath>
#include <string>

#include "data/vocabulary.hpp"

void EnemyPatroll::reflect(engine::Reflect<EnemyPatroll>& r) {
    r.field("leftBound", &EnemyPatroll::leftBound)
        .field("rightBound", &EnemyPatroll::rightBound)
        .field("speed", &EnemyPatroll::speed)
        .method("Move", &EnemyPatroll::Move)
        .method("FlipOnEdges", &EnemyPatroll::FlipOnEdges);
}

ENGINE_BEHAVIOUR(EnemyPatroll);

void EnemyPatroll::start() {
    anim = object().getRef<engine::Animator>();
    rb = object().getRef<engine::Rigidbody>();
}

void EnemyPatroll::update() {
    Move();
    FlipOnEdges();
    SetState(EnemyAnimState::Run);
}

void EnemyPatroll::Move() {
    // Only x is replaced; passing the vertical velocity through lets gravity and falls go on.
    rb->setVelocity({speed, rb->velocity().y});
}

// Both tests every frame; with swapped markers the left one runs second and wins. The new
// speed reaches the body on the next frame's Move.
void EnemyPatroll::FlipOnEdges() {
    float x = transform().position().x;
    if (x >= rightBound->transform().position().x) {
        engine::Vec3 s = transform().localScale();
        // The absolute value makes this repeatable: a scale of -1.5 or 1.5 becomes 1.5, so several
        // frames past the marker do not flip the sprite back and forth.
        s.x = std::fabs(s.x);
        transform().setLocalScale(s);
        speed = -kPatrolSpeed;
        SetState(EnemyAnimState::Run);
    }
    if (x <= leftBound->transform().position().x) {
        engine::Vec3 s = transform().localScale();
        s.x = -std::fabs(s.x);
        transform().setLocalScale(s);
        speed = kPatrolSpeed;
        SetState(EnemyAnimState::Run);
    }
}

void EnemyPatroll::drawGizmos(engine::Gizmos& gizmos) const {
    if (leftBound && rightBound)
        gizmos.line(leftBound->transform().position(), rightBound->transform().position());
}

void EnemyPatroll::SetState(EnemyAnimState state) {
    anim->setInteger(std::string(vocab::anim::State), static_cast<int>(state));
}
