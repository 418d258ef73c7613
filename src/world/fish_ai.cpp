#include "world/fish_ai.hpp"

#include "world/enemy_anim_state.hpp"

void FishAi::reflect(engine::Reflect<FishAi>& r) {
    r.field("jumpSpeed", &FishAi::jumpSpeed).method("FishJump", &FishAi::FishJump);
}

ENGINE_BEHAVIOUR(FishAi);

void FishAi::start() {
    rb = object().getRef<engine::Rigidbody>();
    FishJump();
}

void FishAi::FishJump() { rb->addForce({0, jumpSpeed}); }

// Flipped while falling or at rest, upright while rising.
void FishAi::update() { world_look::setFlipY(object(), rb->velocity().y <= 0); }
