/*
 * Pushes its body once, on start, with the x and y of `jumpForce`.
 */
#include "world/reward_blocks.hpp"

void RewardBlocks::reflect(engine::Reflect<RewardBlocks>& r) {
    r.field("jumpForce", &RewardBlocks::jumpForce);
}

ENGINE_BEHAVIOUR(RewardBlocks);

void RewardBlocks::start() {
    rb = object().getRef<engine::Rigidbody>();
    rb->addForce({jumpForce.x, jumpForce.y});
}
