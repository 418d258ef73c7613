/*
 * Plays the hero's death on a figure made in his place. Waking finds the animator, and start sets
 * the death pose, schedules the removal and runs the throw.
 */
#include "hero/death_mage.hpp"

#include <string>

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "world/camera_control.hpp"

void DeathMage::awake() {
    anim = object().getRef<engine::Animator>();
}

void DeathMage::start() {
    anim->setInteger(std::string(vocab::anim::State), vocab::anim::state::HeroDeath);
    // Scheduled before the throw, so the removal stands even if a step there raises for want of a
    // body or camera.
    engine().destroy(object(), 3.0f);
    PlayerDiedAnimation();
}

void DeathMage::PlayerDiedAnimation() {
    auto* rb = object().getBehaviour<engine::Rigidbody>();
    if (!rb) throw engine::MissingReferenceError("the death figure has no rigid body");
    rb->addForce({0.0f, 500.0f});
    transform().setLocalRotation(transform().localRotation() + 45.0f);
    for (auto& b : object().behaviours())
        if (auto* c = dynamic_cast<engine::Collider*>(b.get())) c->setEnabled(false);
    // Walks a copy of the list, so that switching children off cannot disturb the loop.
    for (auto& child : std::vector(object().children()))
        child->setActive(false);
    auto* follow = engine().findObjectOfType<CameraControl>();
    if (!follow) throw engine::MissingReferenceError("no camera follow");
    // The camera stays where the hero died instead of following the falling figure.
    follow->setEnabled(false);
    rb->setVelocity({0.0f, 0.0f});
}

void DeathMage::reflect(engine::Reflect<DeathMage>& r) {
    r.method("PlayerDiedAnimation", &DeathMage::PlayerDiedAnimation);
}

ENGINE_BEHAVIOUR(DeathMage);
