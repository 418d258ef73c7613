/*
 * Pushes a body upward once on start, then sets the sprite's vertical flip each frame from the
 * sign of its vertical velocity.
 */
#include "world/fish_ai.hpp"

void FishAi::reflect(engine::Reflect<FishAi>& r) {
    r.field("jumpSpeed", &FishAi::jumpSpeed).method("FishJump", &FishAi::FishJump);
}

ENGINE_BEHAVIOUR(FishAi);

void FishAi::start() {
    rb = object().getRef<engine::Rigidbody>();
    sr = object().getRef<engine::SpriteRenderer>();
    // Needs `rb`, so it follows the lookups.
    FishJump();
}

void FishAi::FishJump() {
    rb->addForce({0, jumpSpeed});
}

// Flipped while falling or at rest, upright while rising.
void FishAi::update() {
    sr->flipY = rb->velocity().y <= 0;
}
