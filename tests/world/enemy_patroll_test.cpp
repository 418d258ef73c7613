/*
 * Lets a patroller run between two marker objects and reads its speed, velocity and scale as it
 * turns. The sign of speed is the direction, a turn sets its magnitude to 2, and a positive x
 * scale faces left.
 */
#include "world/enemy_patroll.hpp"

#include "platform/render/animator.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Patrol : public WorldTest {
  protected:
    // The bounds are used as given, without sorting, which lets a test swap them. Gravity is off
    // so that only the patrol moves the body.
    EnemyPatroll& patroller(float x, float left, float right, float speed) {
        SceneObject& l = object("left", {left, 0, 0});
        SceneObject& r = object("right", {right, 0, 0});
        SceneObject& w = object("patroller", {x, 0, 0});
        auto& rb = w.addBehaviour<engine::Rigidbody>();
        rb.setGravityScale(0);
        w.addBehaviour<engine::Animator>();
        auto& p = w.addBehaviour<EnemyPatroll>();
        p.leftBound = l.ref();
        p.rightBound = r.ref();
        p.speed = speed;
        return p;
    }
    float x(EnemyPatroll& p) { return p.object().transform().position().x; }
};

TEST_F(Patrol, KeepsTheSceneSpeedUntilTheFirstBoundThenExactlyTwo) {
    EnemyPatroll& p = patroller(0, -1, 1, 5);
    frames(3);
    EXPECT_FLOAT_EQ(p.speed, 5);
    EXPECT_FLOAT_EQ(p.rb->velocity().x, 5);
    // The bound at 1 is reached after about 0.2 s and the one at -1 about 1 s later, so both
    // checks fall in mid-leg.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(p.speed, -2.0f) << "not the configured magnitude";
    EXPECT_GT(p.object().transform().localScale().x, 0) << "faces left";
    seconds(1.5f);
    EXPECT_FLOAT_EQ(p.speed, 2.0f);
    EXPECT_LT(p.object().transform().localScale().x, 0) << "faces right";
}

TEST_F(Patrol, PlacedBeyondTheRightBoundTurnsOnItsFirstFrameAndTheTurnReachesTheNextFramesVelocity) {
    EnemyPatroll& p = patroller(3, -1, 1, 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(p.speed, -2.0f);
    EXPECT_FLOAT_EQ(p.rb->velocity().x, 0.5f) << "this frame moved with the old speed";
    frames(1);
    EXPECT_FLOAT_EQ(p.rb->velocity().x, -2.0f);
    // From 3 at 2 units a second, 1.5 s brings it near 0, and one second more carries it past -1.
    seconds(1.5f);
    EXPECT_FLOAT_EQ(p.speed, -2.0f) << "keeps going left until the left bound";
    EXPECT_LT(x(p), 3.0f - 2.0f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(p.speed, 2.0f);
}

TEST_F(Patrol, WithSwappedMarkersTheLeftTestRunsSecondAndWins) {
    // At 0 it is beyond both markers, so both tests fire in one frame: the first sets -2 and the
    // second overwrites it with 2.
    EnemyPatroll& p = patroller(0, 1, -1, -7);
    frames(1);
    EXPECT_FLOAT_EQ(p.speed, 2.0f);
    EXPECT_LT(p.object().transform().localScale().x, 0);
}

} // namespace
