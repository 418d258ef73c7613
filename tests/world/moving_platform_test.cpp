/*
 * Follows a platform that steps towards nextPos each frame and picks the other end once it stands
 * on one. The tests count frames, so the order matters: a landing ends one frame, and the next
 * frame both picks the new target and starts moving.
 */
#include "world/moving_platform.hpp"

#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Platforms : public WorldTest {
  protected:
    // at is where the platform stands, start is its first target. When start equals an end, that
    // end's own marker is reused, so moving the marker moves both.
    MovingPlatform& platform(Vec3 at, Vec3 a, Vec3 b, Vec3 start, float speed) {
        SceneObject& p1 = object("pos1", a);
        SceneObject& p2 = object("pos2", b);
        SceneObject& s = (start == a) ? p1 : (start == b) ? p2 : object("startPos", start);
        SceneObject& p = object("platform", at);
        auto& m = p.addBehaviour<MovingPlatform>();
        m.pos1 = p1.ref();
        m.pos2 = p2.ref();
        m.startPos = s.ref();
        m.speed = speed;
        return m;
    }
    Vec3 at(MovingPlatform& m) { return m.object().transform().position(); }
};

TEST_F(Platforms, ShuttlesBetweenTheEndsLandingExactlyOnEachAndMovesInDepthToo) {
    // 2 units a second over a leg of sqrt(17) units: it lands in the 124th frame.
    MovingPlatform& m = platform({0, 0, 0}, {0, 0, 0}, {4, 0, 1}, {4, 0, 1}, 2);
    // 60 frames cover 2 of the 4.123 units, so x is 4 * 2 / 4.123, about 1.94, and z about 0.49.
    frames(60);
    EXPECT_NEAR(at(m).x, 4 * 60 * (2.0f / 60) / engine::distance({0, 0, 0}, {4, 0, 1}), 1e-3);
    EXPECT_GT(at(m).z, 0.4f);
    frames(64);
    EXPECT_EQ(at(m), Vec3(4, 0, 1)) << "lands exactly";
    frames(1);
    EXPECT_EQ(m.nextPos, Vec3(0, 0, 0)) << "heads back once there";
    // The turning frame already moved it, so 123 more make up the 124 of the way back.
    frames(123);
    EXPECT_EQ(at(m), Vec3(0, 0, 0));
    frames(5);
    EXPECT_GT(at(m).x, 0) << "and out again";
}

TEST_F(Platforms, AnEndPointMovedDuringALegChangesOnlyLaterLegs) {
    MovingPlatform& m = platform({0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, 4);
    frames(2);
    // nextPos holds a copied position, so moving the marker cannot bend the current leg. That leg
    // takes 30 frames (2 units at 4 a second), and the 40 below run past its end.
    m.pos1->transform().setPosition({-1, 0, 0});
    EXPECT_EQ(m.nextPos, Vec3(2, 0, 0)) << "the leg under way keeps its target";
    frames(40);
    EXPECT_EQ(m.nextPos, Vec3(-1, 0, 0)) << "the leg that began after the move goes to the new end";
}

TEST_F(Platforms, CoincidingEndsMakeItRestThere) {
    MovingPlatform& m = platform({-1, 0, 0}, {3, 2, 0}, {3, 2, 0}, {3, 2, 0}, 5);
    frames(120);
    EXPECT_EQ(at(m), Vec3(3, 2, 0));
    frames(10);
    EXPECT_EQ(at(m), Vec3(3, 2, 0));
}

TEST_F(Platforms, AStartPosOffBothEndsIsWhereItStopsForGood) {
    // The target (1, 3) matches neither end, so no turn is ever triggered.
    MovingPlatform& m = platform({0, 0, 0}, {-5, 0, 0}, {5, 0, 0}, {1, 3, 0}, 3);
    frames(180);
    EXPECT_EQ(at(m), Vec3(1, 3, 0));
    EXPECT_EQ(m.nextPos, Vec3(1, 3, 0));
}

TEST_F(Platforms, CloserThanTheThresholdCountsAsArrived) {
    // 5e-6 apart: squared 2.5e-11, under the threshold.
    MovingPlatform& m = platform({5e-6f, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0);
    frames(1);
    EXPECT_EQ(m.nextPos, Vec3(10, 0, 0));
    // The squared distance is 4e-10 here, above the threshold. Speed 0 keeps the platform in
    // place, so the comparison alone decides.
    MovingPlatform& far = platform({2e-5f, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0);
    frames(1);
    EXPECT_EQ(far.nextPos, Vec3(0, 0, 0)) << "2e-5 apart is not equal";
}

TEST_F(Platforms, APauseStopsIt) {
    MovingPlatform& m = platform({0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, 2);
    frames(10);
    Vec3 p = at(m);
    e->setTimeScale(0);
    frames(30);
    EXPECT_EQ(at(m), p);
}

} // namespace
