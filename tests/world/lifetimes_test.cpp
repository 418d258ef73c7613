/*
 * Watches short-lived objects by name as time passes, along with the single push some of them get
 * and the animator state of a death figure. Gravity is off wherever a velocity is measured, so the
 * push alone accounts for it.
 */
#include "platform/render/animator.hpp"
#include "world/death_wolf.hpp"
#include "world/destroy_with_delay.hpp"
#include "world/fragment_controller.hpp"
#include "world/reward_blocks.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Lifetimes : public WorldTest {};

TEST_F(Lifetimes, FragmentsPushOnceAndGoAfterTheirDelayRewardsOnlyPush) {
    SceneObject& frag = object("fragment", {0, 0, 0});
    auto& rb = frag.addBehaviour<engine::Rigidbody>();
    rb.setGravityScale(0);
    rb.setMass(2);
    auto& f = frag.addBehaviour<FragmentController>();
    f.jumpForce = {120, 240, 999};
    f.destroyDelay = 0.5f;
    SceneObject& reward = object("reward", {0, 0, 0});
    auto& rrb = reward.addBehaviour<engine::Rigidbody>();
    rrb.setGravityScale(0);
    reward.addBehaviour<RewardBlocks>().jumpForce = {0, 60, 0};
    frames(1);
    // Velocity gained is force / mass * step: 120 on a mass of 2 gives 60 steps' worth, the same
    // as the reward's 60 on a mass of 1.
    const float step = e->fixedDeltaTime();
    EXPECT_FLOAT_EQ(rb.velocity().x, 120.0f / 2 * step) << "a force in continuous mode, not an impulse";
    EXPECT_FLOAT_EQ(rb.velocity().y, 240.0f / 2 * step);
    EXPECT_FLOAT_EQ(rrb.velocity().y, 60.0f * step);
    frames(5);
    EXPECT_FLOAT_EQ(rb.velocity().y, 240.0f / 2 * step) << "once";
    // Six frames, or 0.1 s, have already passed, so this goes beyond the 0.5 s delay.
    seconds(0.5f);
    EXPECT_EQ(countNamed("fragment"), 0);
    seconds(5);
    EXPECT_EQ(countNamed("reward"), 1) << "the reward removes nothing itself";
}

TEST_F(Lifetimes, TimedRemovalAndTheDeathFigure) {
    object("short").addBehaviour<DestroyWithDelay>().delay = 0.25f;
    SceneObject& figure = object("figure");
    auto& anim = figure.addBehaviour<engine::Animator>();
    figure.addBehaviour<DeathWolf>();
    frames(1);
    EXPECT_EQ(anim.getInteger("State"), 9);
    seconds(0.3f);
    EXPECT_EQ(countNamed("short"), 0);
    // One frame plus 0.3 s plus 2.6 s is about 2.92 s, just short of the figure's 3; the next 0.2
    // s passes it.
    seconds(2.6f);
    EXPECT_EQ(countNamed("figure"), 1);
    seconds(0.2f);
    EXPECT_EQ(countNamed("figure"), 0) << "a death figure lives 3 seconds";
}

} // namespace
