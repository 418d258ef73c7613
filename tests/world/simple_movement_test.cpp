/*
 * Runs walkers into walls and over ground to check when they reverse and which way they face. The
 * sign of speed gives the direction and also the sign of the x scale, where negative faces right;
 * the size of the scale is kept. Walls and ground are real boxes, so those turns come from the
 * physics after enough time has passed.
 */
#include "world/simple_movement.hpp"

#include "data/vocabulary.hpp"
#include "platform/render/animator.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Walker : public WorldTest {
  protected:
    // A weightless walker heading right at a wall with the given tag.
    SimpleMovement& walkerTowardsWall(const std::string& wallTag) {
        // The wall is 0.5 wide around x = 2, so its near face is at 1.75, which a walker at speed
        // 3 reaches well within the test's 1.5 s.
        box("wall", {2, 0, 0}, {0.5f, 4}, {.tag = wallTag, .layer = vocab::layers::Ground});
        SceneObject& w = box("walker", {0, 0, 0}, {1, 1},
                             {.tag = "EnemyWolf", .layer = vocab::layers::Enemy, .body = true, .gravity = 0});
        // Sizes other than 1 make it visible if a turn resets the scale instead of changing only
        // the sign of x.
        w.transform().setLocalScale({1.5f, 2, 1});
        w.addBehaviour<engine::Animator>();
        auto& m = w.addBehaviour<SimpleMovement>();
        m.speed = 3;
        return m;
    }
};

TEST_F(Walker, TurnsOnEveryCollisionButTheHeros) {
    struct Case {
        const char* tag;
        bool turns;
    };
    // The lower-case player is expected to turn the walker, because only the exact tag Player is
    // exempt.
    for (Case c : {Case{"Ground", true}, Case{"Untagged", true}, Case{"EnemyScarab", true},
                   Case{"Platform", true}, Case{"player", true}, Case{"Player", false}}) {
        // Sets the world up anew for each case, so that the walls and walkers of earlier cases are
        // not in the way.
        SetUp();
        SimpleMovement& m = walkerTowardsWall(c.tag);
        frames(1);
        EXPECT_FLOAT_EQ(m.object().transform().localScale().x, -1.5f) << "moving right faces right";
        seconds(1.5f);
        if (c.turns) {
            EXPECT_FLOAT_EQ(m.speed, -3) << c.tag;
            EXPECT_FLOAT_EQ(m.object().transform().localScale().x, 1.5f) << c.tag;
            EXPECT_LT(m.rb->velocity().x, 0) << c.tag;
            EXPECT_LT(m.object().transform().position().x, 1.0f) << c.tag;
        } else {
            EXPECT_FLOAT_EQ(m.speed, 3) << c.tag;
            EXPECT_FLOAT_EQ(m.object().transform().localScale().x, -1.5f) << c.tag;
        }
        EXPECT_FLOAT_EQ(m.object().transform().localScale().y, 2) << c.tag;
    }
}

TEST_F(Walker, KeepsItsFallWhileWalkingAndEveryNewGroundColliderTurnsIt) {
    // Two ground colliders meeting at x = 2: landing on the first and then reaching the second
    // each begin a collision.
    box("ground1", {0, -1, 0}, {4, 1}, {.tag = "Ground", .layer = vocab::layers::Ground});
    box("ground2", {4, -1, 0}, {4, 1}, {.tag = "Ground", .layer = vocab::layers::Ground});
    SceneObject& w = box("walker", {-1, 1, 0}, {0.8f, 0.8f},
                         {.tag = "EnemyWolf", .layer = vocab::layers::Enemy, .body = true});
    w.addBehaviour<engine::Animator>();
    auto& m = w.addBehaviour<SimpleMovement>();
    // Starts leftwards so that the landing turns it towards the seam. The fall of 1.1 units takes
    // about 0.47 s, in which it drifts to about x = -1.47, still over the first ground, whose left
    // edge is at -2.
    m.speed = -1;
    frames(5);
    EXPECT_LT(m.rb->velocity().y, 0) << "the walker sets only the horizontal velocity";
    EXPECT_FLOAT_EQ(m.rb->velocity().x, -1);
    seconds(1);
    EXPECT_FLOAT_EQ(m.speed, 1) << "landing on the ground is a collision like any other";
    int frame = 0;
    // The way to the seam takes about 2.5 s. The cap of 300 frames, or 5 s, makes a missed turn
    // fail instead of looping forever.
    while (m.speed > 0 && frame < 300) {
        frames(1);
        ++frame;
    }
    EXPECT_FLOAT_EQ(m.speed, -1) << "so is reaching the next ground collider";
    // Half of the 0.8 width added to the centre gives the walker's front edge, which meets the
    // second box at x = 2.
    EXPECT_NEAR(w.transform().position().x + 0.4f, 2.0f, 0.05f) << "at the seam";
}

TEST_F(Walker, AtSpeedZeroStandsStillAndKeepsItsScaleEvenWhenItTurns) {
    SceneObject& w = box("walker", {0, 0, 0}, {1, 1},
                         {.tag = "EnemyWolf", .layer = vocab::layers::Enemy, .body = true, .gravity = 0});
    w.transform().setLocalScale({-1.25f, 1, 1});
    w.addBehaviour<engine::Animator>();
    auto& m = w.addBehaviour<SimpleMovement>();
    // Zero has no direction, so neither facing applies and the scale has to come through as set.
    // Turning does not change that: a negated zero still compares equal to zero.
    m.speed = 0;
    frames(10);
    m.FlipOnCollision();
    frames(1);
    EXPECT_EQ(w.transform().localScale(), Vec3(-1.25f, 1, 1));
    EXPECT_EQ(w.transform().position().x, 0.0f);
}

TEST_F(Walker, StartingDirectionFollowsTheSignOfSpeed) {
    struct Case {
        float speed, scaleIn, scaleOut;
    };
    // Both directions are tried from both scale signs. Merely flipping the scale at the start
    // would pass the first and third case but fail the second, where speed 2 with -1.5 must stay
    // at -1.5, and the fourth.
    for (Case c :
         {Case{2, 1.5f, -1.5f}, Case{2, -1.5f, -1.5f}, Case{-2, -1.5f, 1.5f}, Case{-2, 1.5f, 1.5f}}) {
        SceneObject& w = object("w");
        w.addBehaviour<engine::Rigidbody>();
        w.transform().setLocalScale({c.scaleIn, 3, 1});
        w.addBehaviour<engine::Animator>();
        auto& m = w.addBehaviour<SimpleMovement>();
        m.speed = c.speed;
        frames(1);
        EXPECT_EQ(w.transform().localScale(), Vec3(c.scaleOut, 3, 1)) << c.speed << " " << c.scaleIn;
    }
}

} // namespace
