/*
 * Pushes its body once on start and, in the same call, schedules the removal of its own object
 * after `destroyDelay`.
 */
#include "world/fragment_controller.hpp"

void FragmentController::reflect(engine::Reflect<FragmentController>& r) {
    r.field("jumpForce", &FragmentController::jumpForce)
        .field("destroyDelay", &FragmentController::destroyDelay);
}

ENGINE_BEHAVIOUR(FragmentController);

void FragmentController::start() {
    rb = object().getRef<engine::Rigidbody>();
    rb->addForce({jumpForce.x, jumpForce.y});
    engine().destroy(object(), destroyDelay);
}
