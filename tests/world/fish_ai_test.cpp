/*
 * Ties the sprite's flipY to the fish's vertical velocity: upright while rising, flipped at zero
 * or below. One fish is pushed up and falls back, the other never moves.
 */
#include "world/fish_ai.hpp"

#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Fish : public WorldTest {};

TEST_F(Fish, OnePushUpThenFlippedExactlyWhileNotRising) {
    SceneObject& f = object("fish", {0, -3, 0});
    auto& rb = f.addBehaviour<engine::Rigidbody>();
    auto& sr = f.addBehaviour<engine::SpriteRenderer>();
    sr.flipY = true;
    f.addBehaviour<FishAi>().jumpSpeed = 600;
    frames(1);
    // The push is a force over one fixed step, so 600 adds 600 times the step, and the same step's
    // gravity is already in the velocity.
    const float g = -9.81f * e->fixedDeltaTime();
    EXPECT_NEAR(rb.velocity().y, 600 * e->fixedDeltaTime() + g, 1e-4);
    EXPECT_FALSE(sr.flipY) << "rising";
    float top = -100;
    int flippedFrames = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        top = std::max(top, f.transform().position().y);
        EXPECT_EQ(sr.flipY, rb.velocity().y <= 0) << i;
        flippedFrames += sr.flipY;
    }
    EXPECT_GT(flippedFrames, 0);
    EXPECT_LT(f.transform().position().y, top) << "falls back under gravity after its single push";
}

TEST_F(Fish, AtRestItIsFlipped) {
    SceneObject& f = object("fish");
    auto& rb = f.addBehaviour<engine::Rigidbody>();
    // Without gravity or push the velocity is exactly 0, the edge of the rule.
    rb.setGravityScale(0);
    auto& sr = f.addBehaviour<engine::SpriteRenderer>();
    f.addBehaviour<FishAi>().jumpSpeed = 0;
    frames(2);
    EXPECT_TRUE(sr.flipY);
}

} // namespace
