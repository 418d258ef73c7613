/*
 * Starts a delay when the hero's feet touch the platform, then hands the body over to physics.
 */
#include "world/dropping_platform.hpp"

#include "data/vocabulary.hpp"

// StartDropping is registered because onTriggerEnter schedules it by name; the two strings must
// stay the same.
void DroppingPlatform::reflect(engine::Reflect<DroppingPlatform>& r) {
    r.field("droppingDelay", &DroppingPlatform::droppingDelay)
        .method("StartDropping", &DroppingPlatform::StartDropping);
}

ENGINE_BEHAVIOUR(DroppingPlatform);

void DroppingPlatform::start() {
    rb = object().getRef<engine::Rigidbody>();
}

void DroppingPlatform::onTriggerEnter(const engine::Contact& contact) {
    // Every touch schedules one more drop; after the first they change nothing.
    if (contact.other->tag == vocab::tags::PlayerFeet) invoke("StartDropping", droppingDelay);
}

// Once the body is no longer kinematic, gravity and collisions can move it; nothing here makes it
// kinematic again.
void DroppingPlatform::StartDropping() {
    rb->setKinematic(false);
}
